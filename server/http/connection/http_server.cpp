#include "server/http/connection/http_server.h"

#include <string_view>
#include <utility>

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
        slot.host->OnPeerFinishedSending([this, i] { PeerFinishedSending(i); });
        slot.host->OnPeerClosed([this, i] { PeerClosed(i); });
        slot.host->OnWritable([this, i] {
            if (slots_[i].state == SlotState::Sending) SendNextChunk(i);
        });
        slot.headerTimer = std::make_unique<platform::events::SingleShotTimer>([this, i] {
            if (slots_[i].state == SlotState::Reading) Drop(i);
        });
        slot.stallTimer = std::make_unique<platform::events::SingleShotTimer>([this, i] {
            if (slots_[i].state == SlotState::Sending) Drop(i);
        });
    }
}

HTTPServer::~HTTPServer() {
    // Whoever listens may already be gone; the connections still open are simply closed.
    Answered = nullptr;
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
        // The descriptor is released whatever close reports, so no peer-close notice could free the slot later.
        if (i >= kFirstSlot && i <= kLastSlot) {
            Drop(i);
        } else {
            Host(i).Close();
            Release(slots_[i]);
        }
    }
}

void HTTPServer::AcceptPending(platform::net::PendingConnection& pending) {
    for (int i = kFirstSlot; i <= kLastSlot; ++i) {
        Slot& slot = slots_[i];
        if (slot.state != SlotState::Free) continue;
        slot.state = SlotState::Reading;
        slot.receiveBuffer.clear();
        slot.host->Accept(pending);
        slot.peerAddress = slot.host->PeerAddress();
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
    slot.received = std::chrono::system_clock::now();
    std::string content;
    try {
        if (ProcessRequest) content = ProcessRequest(request);
    } catch (...) {
        content = InternalErrorResponse();
    }
    if (slot.state == SlotState::AnsweringClosed) {
        // The connection went while the handler ran; its socket is already closed.
        slot.state = SlotState::Free;
        return;
    }
    slot.state = SlotState::Sending;
    slot.request = std::move(request);
    slot.response = std::move(content);
    slot.sent = 0;
    slot.stallTimer->Start(limits_.sendStallTimeout);
    SendNextChunk(index);
}

// Writes one chunk and returns; the next chunk waits for the socket's writable notice, so no other
// connection's work ever runs nested inside a send and none has to finish before this one can.
void HTTPServer::SendNextChunk(int index) {
    Slot& slot = slots_[index];
    if (slot.sent < slot.response.size()) {
        const std::string_view rest = std::string_view(slot.response).substr(slot.sent, kChunkBytes);
        const platform::net::WriteResult written = slot.host->Write(rest);
        if (written.failure && written.failure != platform::net::WriteFailure::WouldBlock) {
            // Not a socket, reset, the peer gone (EPIPE) or any other error: the connection is over.
            Drop(index);
            return;
        }
        if (written.taken > 0) {
            slot.sent += written.taken;
            slot.stallTimer->Start(limits_.sendStallTimeout);
        }
    }
    if (slot.sent < slot.response.size()) {
        slot.host->NotifyWhenWritable();
        return;
    }
    // Sent whole: the connection ends the way any other does, and the slot is free for the next one.
    Drop(index);
}

void HTTPServer::PeerFinishedSending(int index) {
    // Once the header block is complete the peer has nothing more to say; it may have shut down only its
    // sending side and still be reading the answer, so the answer goes on until a write fails.
    if (slots_[index].state == SlotState::Reading) Drop(index);
}

void HTTPServer::PeerClosed(int index) {
    Drop(index);
}

void HTTPServer::Drop(int index) {
    Slot& slot = slots_[index];
    const bool answered = slot.state == SlotState::Sending;
    slot.headerTimer->Stop();
    slot.stallTimer->Stop();
    slot.host->Close();
    Release(slot);
    slot.receiveBuffer.clear();
    // Taken out of the slot, which is free again, so that whatever the listener does cannot touch them.
    const std::string request = std::move(slot.request);
    const std::string response = std::move(slot.response);
    const std::size_t sent = std::exchange(slot.sent, 0);
    const std::string peerAddress = slot.peerAddress;
    slot.request.clear();
    slot.response.clear();
    if (!answered || !Answered) return;
    try {
        Answered(AnsweredRequest{peerAddress, slot.received, request, response, sent});
    } catch (...) {
        // A listener's failure must not end the server; the answer has gone out already.
    }
}

void HTTPServer::Release(Slot& slot) {
    // Only a running handler holds the slot; a response being sent is simply abandoned.
    const bool answering = slot.state == SlotState::Answering || slot.state == SlotState::AnsweringClosed;
    slot.state = answering ? SlotState::AnsweringClosed : SlotState::Free;
}

}  // namespace server::http
