#pragma once
// sway's IPC socket played by threads of its own, so that the thread under test is free
// (or is caught waiting): each connection is served on a thread of its own, as sway
// serves many clients at once; each request on it is read whole and answered with what
// `answerFor` returns, `chunk` bytes at a time and `pause` apart, as a slow or hostile
// peer would, until the client hangs up. Records the requests (in the order they were
// read) and whether a client hung up before a whole answer.
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quillon::test {

inline QByteArray swayMessage(quint32 type, const QByteArray& payload) {
    QByteArray message("i3-ipc");
    const quint32 length = quint32(payload.size());
    message.append(reinterpret_cast<const char*>(&length), 4);
    message.append(reinterpret_cast<const char*>(&type), 4);
    return message + payload;
}

class SwayStandIn {
public:
    struct Request {
        quint32 type = 0;
        QByteArray payload;
    };
    using AnswerFor = std::function<QByteArray(const Request&)>;

    SwayStandIn(const QString& path, AnswerFor answerFor, int chunk = INT_MAX,
                std::chrono::milliseconds pause = std::chrono::milliseconds(0))
        : answerFor_(std::move(answerFor)), chunk_(chunk), pause_(pause) {
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        listens_ = ::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                   ::listen(listening_, 8) == 0;
        if (listens_) thread_ = std::thread([this] { serve(); });
    }
    ~SwayStandIn() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (std::thread& peer : peers_) peer.join();
        ::close(listening_);
    }

    bool listens() const { return listens_; }
    int connections() const { return connections_; }
    // A client closed its connection before the whole answer was sent.
    bool sawHangUp() const { return hangUps_ > 0; }
    QList<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Waits for `fd` to be readable, looking at stop_ every 20 ms; false on stop.
    bool waitReadable(int fd) const {
        while (!stop_) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 20) > 0) return true;
        }
        return false;
    }
    bool readExactly(int fd, char* into, size_t size) const {
        size_t got = 0;
        while (got < size) {
            if (!waitReadable(fd)) return false;
            const ssize_t n = ::read(fd, into + got, size - got);
            if (n <= 0) return false;
            got += size_t(n);
        }
        return true;
    }
    void serve() {
        while (waitReadable(listening_)) {
            const int peer = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0) continue;
            ++connections_;
            peers_.emplace_back([this, peer] {
                while (answer(peer)) {
                }
                ::close(peer);
            });
        }
    }
    // One request and its answer; false once the client hung up (or the stand-in stops).
    bool answer(int peer) {
        char header[14];
        Request request;
        if (!readExactly(peer, header, sizeof(header))) return false;
        quint32 length = 0;
        std::memcpy(&length, header + 6, 4);
        std::memcpy(&request.type, header + 10, 4);
        request.payload.resize(qsizetype(length));
        if (length > 0 && !readExactly(peer, request.payload.data(), length)) return false;
        {
            std::lock_guard lock(mutex_);
            requests_.append(request);
        }
        QByteArray bytes;
        {
            std::lock_guard answering(answerMutex_);  // answerFor is the test's: one call at a time
            bytes = answerFor_(request);
        }
        for (qsizetype sent = 0; sent < bytes.size() && !stop_;) {
            const size_t size = size_t(std::min<qsizetype>(chunk_, bytes.size() - sent));
            const ssize_t n = ::send(peer, bytes.constData() + sent, size, MSG_NOSIGNAL);
            if (n <= 0) {
                ++hangUps_;
                return false;
            }
            sent += n;
            if (pause_.count() > 0 && sent < bytes.size()) std::this_thread::sleep_for(pause_);
        }
        return true;
    }

    AnswerFor answerFor_;
    int chunk_;
    std::chrono::milliseconds pause_;
    int listening_ = -1;
    bool listens_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> hangUps_{0};
    mutable std::mutex mutex_;
    std::mutex answerMutex_;
    QList<Request> requests_;
    std::thread thread_;
    std::vector<std::thread> peers_;  // only the accepting thread adds to it
};

}  // namespace quillon::test
