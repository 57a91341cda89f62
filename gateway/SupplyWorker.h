#pragma once
// One served supply's link. It owns everything the link is handed (the shared
// record, a clock, prompts that never wait for anybody) and carries out one
// request at a time; while the link waits for a reply, the events of its thread
// run (other clients' lines arrive and wait their turn). A supply that stops answering is reported lost, never simulated: the link
// falls into Simulated mode then, and from that moment nothing it says is passed
// on until reconnect has found the supply again.

#include "core/BenchFile.h"
#include "core/Paths.h"
#include "gateway/SupplyRequest.h"

#include <memory>

namespace dalto::gateway {

class SupplyWorker {
public:
    // paths: the settings file names the serial ports' devices; link faults are
    // recorded in the working folder.
    SupplyWorker(BenchSupply supply, Paths paths, int16_t replyTimeoutSeconds);
    ~SupplyWorker();
    SupplyWorker(const SupplyWorker&) = delete;
    SupplyWorker& operator=(const SupplyWorker&) = delete;

    SupplyResult run(const SupplyRequest& request);

private:
    struct Link;
    void open(SupplyResult& result);
    void reconnect(SupplyResult& result);
    void line(const SupplyRequest& request, SupplyResult& result);
    void poll(bool withSettings, SupplyResult& result);
    void set(const SupplyRequest& request, SupplyResult& result);
    // After a reply went missing: drop what may still arrive late, so that it
    // never passes for the reply to the next line.
    void dropStaleInput();
    void readRatings();
    bool lost() const;

    BenchSupply supply_;
    Paths paths_;
    int16_t replyTimeout_;
    std::unique_ptr<Link> link_;
    bool staleInput_ = false;
};

} // namespace dalto::gateway
