// Data datagrams handled per second by the network peer: `update` draining a loopback socket
// fed by a second peer, and the handler alone without a socket. Also reports heap
// allocations per datagram (the inbox keeps one copy of each).

#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <sstream>

#include "bench_support.h"
#include "net/NetPeer.h"
#include "net/PacketStreams.h"

namespace {

const sf::IpAddress loopback(127, 0, 0, 1);

// Two peers on free loopback ports with a confirmed connection each way, so data sends
// nothing back. The connection lines go to a discarded stream.
struct LinkedPeers {
    NetPeer receiver, sender;
    NetConnection* toReceiver = nullptr;
    bool linked = false;

    LinkedPeers() {
        std::ostringstream discard;
        std::streambuf* out = std::cout.rdbuf(discard.rdbuf());
        receiver.bind(sf::Socket::AnyPort);
        sender.bind(sf::Socket::AnyPort);
        toReceiver = sender.connect(loopback, receiver.socket->getLocalPort());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (toReceiver && !linked && std::chrono::steady_clock::now() < deadline) {
            receiver.update();
            sender.update();
            linked = toReceiver->confirmed && receiver.connections.size() == 1 &&
                     receiver.connections[0]->confirmed;
        }
        std::cout.rdbuf(out);
    }
};

// A typical game message: a type, a position and an orientation (32 bytes).
sf::Packet stateMessage() {
    sf::Packet packet;
    packet << sf::Int32(100) << glm::vec3(1.f, 2.f, 3.f) << glm::quat(1.f, 0.f, 0.f, 0.f);
    return packet;
}

void BM_UpdateOnLoopback(benchmark::State& state) {
    LinkedPeers peers;
    if (!peers.linked) {
        state.SkipWithError("the two peers did not link up");
        return;
    }
    const int batch = static_cast<int>(state.range(0));  // small enough for the socket's buffer
    NetConnection* inbox = peers.receiver.connections[0];
    sf::Packet message = stateMessage();
    std::size_t handled = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        peers.receiver.clearInboxes();
        for (int i = 0; i < batch; ++i) peers.toReceiver->send(message);
        const std::size_t before = allocationCount();
        state.ResumeTiming();

        peers.receiver.update();

        state.PauseTiming();
        allocations += allocationCount() - before;
        handled += inbox->inbox.size();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(handled));
    state.counters["allocs/datagram"] = handled ? double(allocations) / double(handled) : 0.0;
    state.counters["lost"] = double(std::size_t(state.iterations()) * std::size_t(batch) - handled);
}
BENCHMARK(BM_UpdateOnLoopback)->Arg(64);

void BM_HandleDatagram(benchmark::State& state) {
    LinkedPeers peers;
    if (!peers.linked) {
        state.SkipWithError("the two peers did not link up");
        return;
    }
    const unsigned short from = peers.sender.socket->getLocalPort();
    const sf::Packet message = stateMessage();
    const std::size_t before = allocationCount();
    for (auto _ : state) {
        peers.receiver.handleDatagram(message, loopback, from);
        if (peers.receiver.connections[0]->inbox.size() >= 4096) peers.receiver.clearInboxes();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/datagram"] = double(allocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_HandleDatagram);

}  // namespace

BENCHMARK_MAIN();
