/*
 * Builds the KD, MW and HB panel face and routes its keys. MENU, ITEM, ENTER and CAL go to the
 * menu engine. The hold keys, the arrows and CAL are tracked on both press and release through
 * HeldKey. The remaining keys go to this window's own handlers. Form_Load sizes the window, sets
 * standby, fills the lamp collections, turns lamps off, closes the menu and sets the knobs from
 * the device state, all between beginFormLoad and endFormLoad. The collections map key text to
 * lamps, so the host calls setLamp, ConfigLampsOff and FaultLampsOff reach the right widgets.
 */
#include "frmKD.h"

#include "app/HeldKey.h"
#include "app/Application.h"
#include "app/TranscriptBox.h"
#include "app/WindowNames.h"
#include "link/DeviceLink.h"
#include "protocol/StatusProtocol.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <dialix/tavKnob.h>

namespace dalto::front {

namespace {

// Period of tmrMenu in milliseconds.
constexpr int MenuInterval = 200;

// Window heights in twips: the panel alone, or with the transcript below it.
constexpr int KdHeightTwips = 5295;
constexpr int TallHeightTwips = 6675;
constexpr int DebugHeightTwips = 10110;

// Only HB gets the HB menu variant; MW runs the KD menu with its own layout.
menu::MenuVariant VariantOf(PanelSeries series)
{
    return series == PanelSeries::HB ? menu::MenuVariant::HB : menu::MenuVariant::KD;
}

QString WindowNameOf(PanelSeries series)
{
    switch (series) {
    case PanelSeries::MW: return window::frmMW;
    case PanelSeries::HB: return window::frmHB;
    // KD leaves the switch for the shared return below.
    case PanelSeries::KD: break;
    }
    return window::frmKD;
}

} // namespace

frmKD::frmKD(Application& app, PanelSeries series)
    : FrontPanelWindow(app, WindowNameOf(series))
    , series_(series)
    , menu_(app.link(), app.context(), *this, VariantOf(series))
    , arrow_(app.context().clock)
{
    // buildFace creates the widgets, so it must run before the connect calls below use their
    // pointers.
    buildFace();

    tmrMenu->setInterval(MenuInterval);
    connect(tmrMenu, &QTimer::timeout, this, [this] { menu_.tmrMenu_Timer(); });

    connect(cmdMenu, &QPushButton::clicked, this, [this] { menu_.cmdMenu_Click(); });
    connect(cmdItem, &QPushButton::clicked, this, [this] { menu_.cmdItem_Click(); });
    connect(cmdEnter, &QPushButton::clicked, this, [this] { menu_.cmdEnter_Click(); });
    // Hold keys, arrows and CAL act on mouse down and mouse up.
    const auto held = [this](QPushButton* key, auto onDown, auto onUp) {
        // One tracker per key; its down and up signals carry the press and the release to the two
        // handlers.
        auto* tracker = new HeldKey(key);
        connect(tracker, &HeldKey::down, this, onDown);
        connect(tracker, &HeldKey::up, this, onUp);
    };
    held(cmdCal, [this] { menu_.cmdCal_MouseDown(); }, [this] { menu_.cmdCal_MouseUp(); });
    // Member function pointers work as slots here because the receiver is this window.
    held(cmdVISet, &frmKD::cmdVISet_MouseDown, &frmKD::cmdVISet_MouseUp);
    held(cmdTRIP, &frmKD::cmdTRIP_MouseDown, &frmKD::cmdTRIP_MouseUp);
    held(cmdUp, &frmKD::cmdUp_MouseDown, &frmKD::cmdArrow_MouseUp);
    held(cmdDn, &frmKD::cmdDn_MouseDown, &frmKD::cmdArrow_MouseUp);
    connect(cmdStart, &QPushButton::clicked, this, &frmKD::cmdStart_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmKD::cmdStop_Click);
    connect(cmdVolt, &QPushButton::clicked, this, &frmKD::cmdVolt_Click);
    connect(cmdCurr, &QPushButton::clicked, this, &frmKD::cmdCurr_Click);
    connect(cmdOVT, &QPushButton::clicked, this, [this] { cmdOVT_Click(); });
    connect(cmdOCT, &QPushButton::clicked, this, [this] { cmdOCT_Click(); });
}

frmKD::~frmKD() = default;

void frmKD::wireClearKey()
{
    // Called from Form_Load rather than the constructor, so frmHB's override of this virtual is
    // the one that runs.
    cmdClear->installEventFilter(this);
}

void frmKD::Form_Load()
{
    beginFormLoad(fields().DebugMode);
    applyWindowHeight();

    // Standby is set before the lamps and menu are reset, so they start from the output-off state.
    fields().RunState = runstate::Standby;
    showCalKey(false);
    buildCollections();

    clock().pump();
    ModeLampsOff();
    ConfigLampsOff();
    menu_.ExitMenu();

    fitKnobs();
    placeKnobs();
    // Each knob takes the frame's window colour, so it blends into the panel.
    for (tavKnob* knob : fraKnobs->findChildren<tavKnob*>())
        knob->setBackColor(fraKnobs->palette().color(QPalette::Window));

    showArrowKeys(false);
    enableKnobs(true);
    wireClearKey();

    endFormLoad();
}

void frmKD::applyWindowHeight()
{
    // Debug mode wins for every series. Otherwise KD uses the short height and MW and HB use the
    // taller one.
    const int twips = fields().DebugMode            ? DebugHeightTwips
                      : series_ == PanelSeries::KD ? KdHeightTwips
                                                   : TallHeightTwips;
    rtbTranx->parentWidget()->setVisible(fields().DebugMode);
    // 1440 twips make an inch; for example, 5295 twips at 96 dpi gives 5295 * 96 / 1440 = 353
    // pixels.
    const int pixels = twips * logicalDpiY() / 1440;
    // Only the height changes, and it never goes below the layout's size hint.
    resize(width(), std::max(pixels, sizeHint().height()));
}

void frmKD::buildCollections()
{
    // Filled once; a second Form_Load would otherwise add every lamp again.
    if (!SetPointLamps.isEmpty())
        return;
    // A lamp can sit in several collections. lblErrors[0] is both set point "0" and fault "0", and
    // lblDisabled[2] is config "5" and fault "9".
    SetPointLamps.add("8", lblStatus[8]);
    SetPointLamps.add("10", lblStatus[10]);
    SetPointLamps.add("0", lblErrors[0]);
    SetPointLamps.add("1", lblErrors[1]);

    const std::pair<const char*, Lamp*> config[] = {
        {"0", lblStatus[9]},   {"1", lblStatus[3]},   {"2", lblStatus[4]}, {"3", lblDisabled[0]},
        {"4", lblDisabled[1]}, {"5", lblDisabled[2]}, {"6", lblErrors[8]},
    };
    for (const auto& [key, lamp] : config)
        ConfigLamps.add(key, lamp);

    // Every error lamp is a fault lamp, keyed by its index as text.
    for (const auto& [index, lamp] : lblErrors)
        FaultLamps.add(QString::number(index), lamp);
    FaultLamps.add("9", lblDisabled[2]);

    for (const auto& [index, lamp] : lblStatus)
        ModeLamps.add(QString::number(index), lamp);
}

void frmKD::setLamp(menu::LampGroup group, int position, LampColour colour)
{
    // Any group other than SetPoint is looked up among the config lamps.
    const LampCollection& lamps = group == menu::LampGroup::SetPoint ? SetPointLamps : ConfigLamps;
    // A position with no lamp gives null and the call does nothing.
    if (Lamp* lamp = lamps.at(position))
        lamp->setColour(colour);
}

void frmKD::ConfigLampsOff()
{
    for (const auto& [key, lamp] : ConfigLamps)
        lamp->setColour(LampColour::Off);
}

void frmKD::FaultLampsOff()
{
    for (const auto& [key, lamp] : FaultLamps)
        lamp->setColour(LampColour::Off);
}

void frmKD::showCalKey(bool shown)
{
    // CAL and ENTER take turns: showing one hides the other.
    cmdCal->setVisible(shown);
    cmdEnter->setVisible(!shown);
}

void frmKD::showArrowKeys(bool shown)
{
    // The arrows and the VISet/TRIP keys take turns in the same way.
    cmdUp->setVisible(shown);
    cmdDn->setVisible(shown);
    cmdVISet->setVisible(!shown);
    cmdTRIP->setVisible(!shown);
}

void frmKD::enableSetKeys(bool enabled)
{
    for (QPushButton* key : {cmdVolt, cmdCurr, cmdOVT, cmdOCT})
        key->setEnabled(enabled);
}

void frmKD::placeKnobs()
{
    // Knobs 0 to 3 follow DeviceState[0] to [3]. An index without a knob is skipped.
    for (int index = 0; index < 4; ++index)
        if (tavKnob* knob = knobFor(index))
            knob->SetPositionNoEvent(state().DeviceState[size_t(index)]);
}

} // namespace dalto::front
