#include "server/http/connection/http_server.h"

#include <string_view>
#include <utility>

#include "platform/events/pending_events.h"
#include "server/http/request/header_block.h"
#include "server/http/request/internal_error_response.h"

namespace server::http {
namespace {

constexpr std::string_view kHeaderBlockTooLarge = "HTTP/1.0 431 Request Header Fields Too Large\r\n\r\n";

}  // namespace

HTTPServer::HTTPServer(Limits limits) : limits_(limits) {
    for (int i = 0; i < kSocketCount; ++i) {
        slots_[i].host = std::make_unique<platform::net::Socket>();
    }
    Host(kListeningSocket).OnPendingConnection([this](platform::net::PendingConnection& pending) {
        AcceptPending(pending);
    });
    for (int i = kFirstSlot; i <= kLastSlot; ++i) {
        Slot& slot = slots_[i];
        slot.host->OnDataArrived([this, i] { ReceiveArrived(i); });
        // Until answers are sent without waiting, the end of the peer's stream still ends the connection.
        slot.host->OnPeerFinishedSending([this, i] { PeerClosed(i); });
        slot.host->OnPeerClosed([this, i] { PeerClosed(i); });
        slot.host->OnWritable([&slot] { slot.writable = true; });
        slot.headerTimer = std::make_unique<platform::events::SingleShotTimer>([this, i] {
            if (slots_[i].state == SlotState::Reading) Drop(i);
        });
    }
}

HTTPServer::~HTTPServer() {
    Disconnect();
}

bool HTTPServer::Listen(const std::string& address, std::int64_t port) {
    Host(kListeningSocket).Close();
    if (port < 0 || port > 65535) return false;
    return Host(kListeningSocket).Listen(address, static_cast<std::uint16_t>(port));
}

void HTTPServer::Disconnect() {
    for (int i = 0; i < kSocketCount; ++i) {
        if (!Host(i).IsConnected()) continue;
        Host(i).Close();
        // The descriptor is released whatever close reports, so no peer-close notice could free the slot later.
        Release(slots_[i]);
    }
}

void HTTPServer::AcceptPending(platform::net::PendingConnection& pending) {
    for (int i = kFirstSlot; i <= kLastSlot; ++i) {
        Slot& slot = slots_[i];
        if (slot.state != SlotState::Free) continue;
        slot.state = SlotState::Reading;
        slot.receiveBuffer.clear();
        slot.host->Accept(pending);
        slot.headerTimer->Start(limits_.headerTimeout);
        return;
    }
    // All nine slots are taken: the client sees its connection accepted and closed without a byte.
    Host(kOverflowSocket).Accept(pending);
    Host(kOverflowSocket).Close();
}

void HTTPServer::ReceiveArrived(int index) {
    Slot& slot = slots_[index];
    if (slot.state != SlotState::Reading) {
        // A request body, pipelined requests or anything sent after the header block: one request per
        // connection, so it is dropped rather than taken for a new request nested inside this one's answer.
        slot.host->Read(discarded_);
        discarded_.clear();
        return;
    }
    const std::size_t scanned = slot.receiveBuffer.size();
    slot.host->Read(slot.receiveBuffer);
    HeaderBlockScan scan = ScanHeaderBlock(slot.receiveBuffer, scanned, limits_.headerBlockBytes);
    switch (scan.outcome) {
        case HeaderBlockScan::Outcome::NeedMore: return;
        case HeaderBlockScan::Outcome::TooLarge:
            slot.host->Write(kHeaderBlockTooLarge);  // best effort: the connection is dropped either way
            Drop(index);
            return;
        case HeaderBlockScan::Outcome::Complete: {
            std::string request(slot.receiveBuffer, 0, scan.requestLength);
            slot.receiveBuffer.clear();
            Answer(index, std::move(request));
            return;
        }
    }
}

void HTTPServer::Answer(int index, std::string request) {
    Slot& slot = slots_[index];
    slot.headerTimer->Stop();
    slot.state = SlotState::Answering;
    std::string content;
    try {
        if (ProcessRequest) content = ProcessRequest(request);
    } catch (...) {
        content = InternalErrorResponse();
    }
    SendContent(index, content);
    // Close releases the descriptor whatever it reports, so no later notice could free the slot: free it now.
    // When the peer closed during the answer the socket is already closed and the slot already cleared.
    slot.host->Close();
    slot.state = SlotState::Free;
}

void HTTPServer::SendContent(int index, const std::string& content) {
    platform::net::Socket& host = Host(index);
    std::string_view rest = content;
    while (!rest.empty()) {
        platform::net::WriteResult written = host.Write(rest.substr(0, kChunkBytes));
        if (written.failure == platform::net::WriteFailure::WouldBlock) {
            if (!WaitWritable(index)) return;  // the peer stopped reading
            continue;
        }
        // Not a socket (closed under us, e.g. by the peer's close running nested), reset, or any other error.
        if (written.failure) return;
        rest.remove_prefix(written.taken);
        // Other connections, timers and the window get their turn between chunks.
        platform::events::LetPendingEventsRun();
    }
}

bool HTTPServer::WaitWritable(int index) {
    Slot& slot = slots_[index];
    slot.writable = false;
    slot.host->NotifyWhenWritable();
    return platform::events::LetEventsRunUntil([&slot] { return slot.writable || !slot.host->IsConnected(); },
                                               limits_.sendStallTimeout);
}

void HTTPServer::PeerClosed(int index) {
    Slot& slot = slots_[index];
    slot.headerTimer->Stop();
    Release(slot);
    slot.host->Close();
}

void HTTPServer::Drop(int index) {
    Slot& slot = slots_[index];
    slot.headerTimer->Stop();
    slot.host->Close();
    Release(slot);
    slot.receiveBuffer.clear();
}

void HTTPServer::Release(Slot& slot) {
    const bool answering = slot.state == SlotState::Answering || slot.state == SlotState::AnsweringClosed;
    slot.state = answering ? SlotState::AnsweringClosed : SlotState::Free;
}

}  // namespace server::http
