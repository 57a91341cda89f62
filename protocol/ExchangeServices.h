#pragma once
// What an exchange that reports to the user works with: the link it talks through,
// the shared record it reads and fills, and the prompts its messages go to.

namespace dalto {

class DeviceLink;
class Prompts;
struct SharedState;

struct ExchangeServices {
    DeviceLink& link;
    SharedState& state;
    Prompts& prompts;
};

} // namespace dalto
