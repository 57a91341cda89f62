#pragma once
// One supply on the Bench window: its name and group, what it measures and is
// set to, its regulation mode, output and fault lamps, whether it is online,
// and its own keys. The tile only shows and forwards; the window sends.

#include "SupplyAction.h"
#include "SupplyReading.h"
#include "core/BenchFile.h"

#include <QFrame>
#include <QList>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace dalto::bench {

class SupplyTile final : public QFrame {
    Q_OBJECT
public:
    explicit SupplyTile(const BenchSupply& supply, QWidget* parent = nullptr);

    void showReading(const SupplyReading& reading);
    // A line under the keys: a refusal or what a key did.
    void showMessage(const QString& text, bool alarm);
    // The outcome of "All outputs off" for this supply; failed marks the tile red.
    void showAllOff(const QString& text, bool failed);

    QLabel* lblName;
    QLabel* lblGroup;
    QLabel* lblPresence;
    QLabel* lblVolt;
    QLabel* lblCurr;
    QLabel* lblSet;
    QLabel* lblMode;
    QLabel* lblOutput;
    QList<QLabel*> lamps; // the fault word's lamps, named by their captions
    QPushButton* cmdOn;
    QPushButton* cmdOff;
    QLineEdit* txtVolt;
    QPushButton* cmdSetVolt;
    QLineEdit* txtCurr;
    QPushButton* cmdSetCurr;
    QPushButton* cmdOpenPanel;
    QToolButton* cmdView;
    QAction* mnuTrend;
    QLabel* lblMessage;
    QLabel* lblAllOff;

signals:
    void actionWanted(const dalto::bench::SupplyAction& action);
    void openPanelWanted();
    void trendWanted();

private:
    QWidget* buildKeys();
    QWidget* buildLamps();
    void setKeysEnabled(bool enabled);
    void frameRed(bool red);
};

} // namespace dalto::bench
