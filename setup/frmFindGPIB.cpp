/*
 * Fills the device finder's list with one row per instrument that the GPIB bus search reports, its
 * address and identification, and selects the first row so that OK has a choice at once; the
 * constructor runs the first search, and the finder runs it again on Refresh.
 */
#include "frmFindGPIB.h"

#include "DeviceList.h"
#include "DialogIcon.h"
#include "GpibSearch.h"
#include "link/DeviceLink.h"

#include <QPushButton>

namespace dalto {

frmFindGPIB::frmFindGPIB(AppContext& context, DeviceLink& link, QWidget* parent)
    : DeviceFinder(QStringLiteral("frmFindGPIB"), QStringLiteral("Find GPIB Devices"),
                   {QStringLiteral("Address"), QStringLiteral("Identification")}, parent)
    , context_(context), link_(link)
{
    SetDialogIcon(*this, context_.paths);
    lvDevices->setQuarterColumns(1, 0); // the Address column
    search();
}

void frmFindGPIB::search()
{
    // Clearing first keeps a repeated search from adding its rows under those of the last one.
    clearRows();
    for (const GpibListing& listing : SearchGpibBus(link_.gpib(), context_.state))
        lvDevices->addRow({QString::number(listing.address), listing.identification});
    if (lvDevices->topLevelItemCount() > 0)
        lvDevices->setCurrentItem(lvDevices->topLevelItem(0));
    updateOk();
    lvDevices->resizeColumnToContents(IdentificationColumn);
}

} // namespace dalto
