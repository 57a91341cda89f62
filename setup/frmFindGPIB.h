#pragma once
// Lists the instruments on the GPIB bus with their identification; the search
// runs when the dialog is made and again on Refresh.

#include "DeviceFinder.h"

namespace dalto {

struct AppContext;
class DeviceLink;

class frmFindGPIB : public DeviceFinder {
    Q_OBJECT
public:
    enum Column { AddressColumn, IdentificationColumn };

    explicit frmFindGPIB(AppContext& context, DeviceLink& link, QWidget* parent = nullptr);

    // The address of the chosen row; empty unless result() is true.
    QString address() const { return chosenCell(AddressColumn); }

private:
    void search() override;

    AppContext& context_;
    DeviceLink& link_;
};

} // namespace dalto
