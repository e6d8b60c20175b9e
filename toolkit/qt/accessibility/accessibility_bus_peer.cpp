// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/accessibility_bus_peer.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

class Socket {
public:
    Socket() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// Whether the socket is ready for the events before the deadline.
bool Ready(int fd, short events, Clock::time_point deadline)
{
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd waiting{fd, events, 0};
        const int ready = left > 0 ? poll(&waiting, 1, static_cast<int>(left)) : 0;
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool Send(int fd, std::string_view bytes, Clock::time_point deadline)
{
    while (!bytes.empty()) {
        if (!Ready(fd, POLLOUT, deadline))
            return false;
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (sent > 0)
            bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Reads until at least `size` bytes have come.
bool Receive(int fd, std::string& received, std::size_t size, Clock::time_point deadline)
{
    char block[256];
    while (received.size() < size) {
        if (!Ready(fd, POLLIN, deadline))
            return false;
        const ssize_t got = recv(fd, block, sizeof block, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
            return false;
        if (got > 0)
            received.append(block, static_cast<std::size_t>(got));
    }
    return true;
}

// Reads until a whole line of the authentication has come; gives it without its end.
bool ReceiveLine(int fd, std::string& received, std::string& line, Clock::time_point deadline)
{
    std::size_t end;
    while ((end = received.find("\r\n")) == std::string::npos)
        if (!Receive(fd, received, received.size() + 1, deadline))
            return false;
    line = received.substr(0, end);
    received.erase(0, end + 2);
    return true;
}

void AppendNumber(std::string& bytes, std::uint32_t number)
{
    bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void Pad(std::string& bytes, std::size_t alignment)
{
    bytes.resize((bytes.size() + alignment - 1) / alignment * alignment, '\0');
}

// The Hello call to the bus itself, in the machine's byte order: the message's fixed header, its
// header fields (an array of code and variant that begins 8-aligned at byte 16), and no body.
std::string HelloMessage()
{
    struct Field {
        char Code, Type;
        std::string_view Value;
    };
    static constexpr Field fields[] = {{1, 'o', "/org/freedesktop/DBus"},
                                       {2, 's', "org.freedesktop.DBus"},
                                       {3, 's', "Hello"},
                                       {6, 's', "org.freedesktop.DBus"}};
    std::string array;
    for (const Field& field : fields) {
        Pad(array, 8);
        array += {field.Code, '\1', field.Type, '\0'};
        Pad(array, 4);
        AppendNumber(array, static_cast<std::uint32_t>(field.Value.size()));
        array += field.Value;
        array += '\0';
    }
    std::string message{std::endian::native == std::endian::little ? 'l' : 'B', '\1', '\0', '\1'};
    AppendNumber(message, 0); // the body's length
    AppendNumber(message, 1); // the serial number
    AppendNumber(message, static_cast<std::uint32_t>(array.size()));
    message += array;
    Pad(message, 8);
    return message;
}

// The EXTERNAL authentication's word for this user: the user id's decimal digits, in hex.
std::string ExternalIdentity()
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string identity;
    for (const char digit : std::to_string(geteuid())) {
        identity += hex[static_cast<unsigned char>(digit) >> 4];
        identity += hex[digit & 0xf];
    }
    return identity;
}

bool OwnedHere(int fd, const std::string& socketName)
{
    if (socketName.front() != '\0') {
        struct stat file {};
        if (stat(socketName.c_str(), &file) != 0 || !S_ISSOCK(file.st_mode) ||
            file.st_uid != geteuid())
            return false;
    }
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

} // namespace

bool OwnBusAnswers(const std::string& socketName, std::chrono::milliseconds patience)
{
    const Clock::time_point deadline = Clock::now() + patience;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketName.empty() || socketName.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, socketName.data(), socketName.size());
    // An abstract name is as long as it is; a path ends at its NUL.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketName.size() +
                                               (socketName.front() != '\0'));
    const Socket bus;
    // A bus whose queue of connections waiting to be taken is full refuses at once here.
    if (bus.Fd() < 0 || connect(bus.Fd(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        !OwnedHere(bus.Fd(), socketName))
        return false;
    std::string received, line;
    if (!Send(bus.Fd(), std::string("\0AUTH EXTERNAL ", 15) + ExternalIdentity() + "\r\n",
              deadline) ||
        !ReceiveLine(bus.Fd(), received, line, deadline) || !line.starts_with("OK ") ||
        !Send(bus.Fd(), "BEGIN\r\n" + HelloMessage(), deadline) ||
        !Receive(bus.Fd(), received, 2, deadline))
        return false;
    // The bus's first message is its reply: a method return, not an error.
    constexpr char methodReturn = 2;
    return received[1] == methodReturn;
}
