// The Sequence panel on a scripted device and the fake clock: reached from the
// View menu, it loads the example file, runs it with the current step
// highlighted, and the run goes on after a switch to another panel.

#include "AppFixture.h"
#include "app/WindowNames.h"
#include "panels/tools/frmCommand.h"
#include "panels/tools/frmSequence.h"
#include "sequence/Sequence.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace dalto;
using namespace dalto::testing;

namespace {

// Each test starts on the Sequence panel, reached through the Command panel's menu, and the assert
// stops SetUp if another panel comes up.
class SequencePanelTest : public AppFixture {
protected:
    void SetUp() override
    {
        startApp();
        currentAs<frmCommand>().menu.mnuSequence->trigger();
        ASSERT_EQ(current()->windowName(), window::frmSequence);
    }
    frmSequence& panel() { return currentAs<frmSequence>(); }

    QString writeFile(const QString& text)
    {
        // Every call writes the same example.csv. It uses EXPECT rather than ASSERT because
        // gtest's ASSERT needs a function returning void.
        const QString path = dir.filePath("example.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    // Runs the fake clock to seconds after now, sending what falls due.
    void runFor(double seconds)
    {
        const double until = clock.now() + seconds;
        Sequence& sequence = app->sequence();
        // Each due time not past until is served with the clock moved exactly onto it, and max(0,
        // …) keeps the clock from going back for a time already due. The loop ends when nothing is
        // due or the next time is past until, and then the clock moves on to until.
        while (const std::optional<double> due = sequence.nextDue()) {
            if (*due > until)
                break;
            clock.advance(std::max(0.0, *due - clock.now()));
            sequence.service();
        }
        clock.advance(std::max(0.0, until - clock.now()));
    }

    static QStringList lines(const QByteArray& bytes)
    {
        return QString::fromLatin1(bytes).split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(SequencePanelTest, LoadsTheExampleRunsItAndStopsWithTheOutputOff)
{
    prompts.files.push_back(writeFile("voltage,current,dwell,ramp,output\n5,1,2,0,on\n12,1.5,10,1,on\n0,0,1,0,off\n"));
    panel().cmdLoad->click();
    ASSERT_EQ(panel().tblSteps->rowCount(), 3);
    EXPECT_EQ(panel().tblSteps->item(1, 0)->text(), "12");
    EXPECT_EQ(prompts.filePicks.back().title, "Dalto Panel - Open Sequence");

    const qsizetype mark = device.written().size();
    panel().cmdRun->click();
    // Run sends the first step's voltage, current and output start before the click returns.
    EXPECT_EQ(lines(writtenSince(mark)), (QStringList{"VOLT 5", "CURR 1", "OUTP:START"}));
    EXPECT_FALSE(panel().cmdRun->isEnabled());
    EXPECT_FALSE(panel().cmdLoad->isEnabled());
    EXPECT_TRUE(panel().tblSteps->selectionModel()->isRowSelected(0, {}));

    // Step 1 dwells 2 s, so at 3 s step 2 (12 V, 10 s dwell) is the current step.
    runFor(3);
    EXPECT_TRUE(panel().tblSteps->selectionModel()->isRowSelected(1, {}));
    EXPECT_EQ(panel().lblStep->text(), "Step 2 of 3, repeat 1 of 1");
    EXPECT_EQ(panel().lblSetVoltage->text(), "12 V");

    panel().cmdPause->click();
    EXPECT_EQ(panel().cmdPause->text(), "Resume");
    panel().cmdPause->click();
    const qsizetype beforeStop = device.written().size();
    panel().cmdStop->click();
    EXPECT_EQ(lines(writtenSince(beforeStop)), (QStringList{"OUTP:STOP", "<>IGN 0"}));
    EXPECT_EQ(panel().lblStatus->text(), "Sequence stopped at step 2 of 3, repeat 1 of 1; output off.");
    EXPECT_TRUE(panel().cmdRun->isEnabled());
}

TEST_F(SequencePanelTest, ARefusedRowIsNamedAndNothingIsSent)
{
    panel().cmdAddStep->click();
    panel().cmdAddStep->click();
    // Row index 1 is shown as "row 2". Its dwell, 0.01 s, is below the 0.05 s minimum, so the run
    // is refused before anything is written.
    panel().tblSteps->item(1, 2)->setText("0.01");
    const qsizetype mark = device.written().size();
    panel().cmdRun->click();
    EXPECT_EQ(writtenSince(mark), "");
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().text, "row 2: dwell 0.01 s is shorter than 0.05 s");
    EXPECT_FALSE(app->sequence().running());
}

TEST_F(SequencePanelTest, TheRunGoesOnOnAnotherPanelAndComesBackIntoView)
{
    prompts.files.push_back(writeFile("voltage,current,dwell,ramp\n1,1,1,0\n2,1,1,0\n3,1,1,0\n"));
    panel().cmdLoad->click();
    panel().spnRepeat->setValue(2);
    // Index 1 ends the run held, with no output off. Two repeats of three 1 s steps send six
    // voltages in all.
    panel().cboAtEnd->setCurrentIndex(1);
    panel().cmdRun->click();
    panel().menu.mnuCommand->trigger();
    ASSERT_EQ(current()->windowName(), window::frmCommand);
    runFor(1.5);
    EXPECT_TRUE(app->sequence().running());

    // Coming back shows the running sequence as it stands: the loaded rows, the repeat count, the
    // at-end choice, row 1 as current at 1.5 s, and Run disabled.
    currentAs<frmCommand>().menu.mnuSequence->trigger();
    EXPECT_EQ(panel().tblSteps->rowCount(), 3);
    EXPECT_EQ(panel().spnRepeat->value(), 2);
    EXPECT_EQ(panel().cboAtEnd->currentIndex(), 1);
    EXPECT_TRUE(panel().tblSteps->selectionModel()->isRowSelected(1, {}));
    EXPECT_FALSE(panel().cmdRun->isEnabled());

    const qsizetype mark = device.written().size();
    // Voltages 1 and 2 went before the mark. The run then sends 3, 1, 2 and 3 at 2, 3, 4 and 5 s,
    // which is four more.
    runFor(10);
    EXPECT_FALSE(app->sequence().running());
    EXPECT_EQ(lines(writtenSince(mark)).filter("VOLT").size(), 4); // held: no output off at the end
    EXPECT_FALSE(writtenSince(mark).contains("OUTP:STOP"));
}

} // namespace
