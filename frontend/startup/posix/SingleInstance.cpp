#include "startup/SingleInstance.h"

#include "startup/RuntimeDirectory.h"
#include "system/FileDescriptor.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <glib-unix.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a second start waits for the running one to confirm; a running
// instance busy with a conversion does not answer until the run is over.
constexpr int kAnswerTimeoutMs = 1000;
constexpr char kAnswer = '1';
constexpr char kRefused = '0';

// A request is either nothing at all (come forward), or the tag, the file
// name's length in four bytes (most significant first) and its bytes (come
// forward and open it); the asking side then ends its half of the
// connection. A start of an older version sends nothing and keeps its half
// open until answered: a request that says nothing for this long is a
// plain one.
constexpr char kOpenTag = 'O';
constexpr int kRequestTimeoutMs = 500;
constexpr std::size_t kHeaderBytes = 5;

std::string EncodeOpenRequest(const std::string& file)
{
    const auto size = static_cast<std::uint32_t>(file.size());
    std::string request(1, kOpenTag);
    for (int shift = 24; shift >= 0; shift -= 8)
        request += static_cast<char>((size >> shift) & 0xFF);
    return request + file;
}

enum class RequestKind { ComeForward, Open, Refused };
struct Request {
    RequestKind kind = RequestKind::Refused;
    std::string file;
};

Request DecodeRequest(const std::string& bytes)
{
    Request request;
    if (bytes.empty()) {
        request.kind = RequestKind::ComeForward;
        return request;
    }
    if (bytes.size() < kHeaderBytes || bytes[0] != kOpenTag)
        return request;
    std::uint32_t size = 0;
    for (std::size_t i = 1; i < kHeaderBytes; ++i)
        size = (size << 8) | static_cast<unsigned char>(bytes[i]);
    // Exactly the announced bytes, and a name: no empty one, no zero byte.
    if (size == 0 || size > SingleInstance::kMaxFileBytes || bytes.size() - kHeaderBytes != size ||
        bytes.find('\0', kHeaderBytes) != std::string::npos)
        return request;
    request.kind = RequestKind::Open;
    request.file = bytes.substr(kHeaderBytes);
    return request;
}

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads one request until the asking side ends its half, within the time
// limit and the size limit.
Request ReadRequest(int fd)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestTimeoutMs);
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
            if (bytes.size() > kHeaderBytes + SingleInstance::kMaxFileBytes)
                return Request{};
            continue;
        }
        if (got == 0)
            return DecodeRequest(bytes);
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return Request{};
        const int left = MillisecondsLeft(deadline);
        pollfd ready{fd, POLLIN, 0};
        if (left == 0 || poll(&ready, 1, left) == 0) {
            // An older start says nothing and waits: a plain request. Some
            // bytes of a request and then silence: a request cut short.
            Request request;
            if (bytes.empty())
                request.kind = RequestKind::ComeForward;
            return request;
        }
    }
}

// Sends all of it within the time limit; the socket does not block.
bool SendWhole(int fd, const std::string& bytes)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent > 0) {
            done += static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        const int left = MillisecondsLeft(deadline);
        pollfd ready{fd, POLLOUT, 0};
        if (left == 0 || poll(&ready, 1, left) <= 0)
            return false;
    }
    return true;
}

bool MakeAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsOwnAccount(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

enum class Probe { Nobody, Answered, Busy };

// Connects to the endpoint if a live instance of this account serves it.
Probe ConnectTo(const std::string& path, FileDescriptor& connection)
{
    struct stat info{};
    if (lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != geteuid())
        return Probe::Nobody;
    sockaddr_un address;
    if (!MakeAddress(path, address))
        return Probe::Nobody;
    FileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.Get() < 0)
        return Probe::Nobody;
    if (connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        // A full backlog means a live instance that is not answering just now.
        return errno == EAGAIN ? Probe::Busy : Probe::Nobody;
    if (!PeerIsOwnAccount(fd.Get()))
        return Probe::Nobody;
    connection.Reset(fd.Release());
    return Probe::Answered;
}

// Serialises the check-and-bind of Serve against the removal in StopServing,
// so that no process removes a socket that another one has just bound.
class EndpointGuard {
public:
    explicit EndpointGuard(const std::string& path)
        : m_fd(open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))
    {
        if (m_fd.Get() >= 0)
            while (flock(m_fd.Get(), LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    bool Held() const { return m_fd.Get() >= 0; }
private:
    FileDescriptor m_fd;
};

gboolean OnEndpointReady(gint, GIOCondition, gpointer instance)
{
    static_cast<SingleInstance*>(instance)->AnswerPending();
    return G_SOURCE_CONTINUE;
}

}  // namespace

std::string SingleInstance::EndpointPath(const std::string& runtimeDirectory)
{
    return runtimeDirectory + "/Trelk_Dump.socket";
}

bool SingleInstance::SignalRunningInstance(const std::string& file)
{
    std::optional<std::string> directory = PrivateRuntimeDirectory();
    if (!directory)
        return false;
    FileDescriptor connection;
    switch (ConnectTo(EndpointPath(*directory), connection)) {
    case Probe::Nobody:
        return false;
    case Probe::Busy:
        return file.empty();
    case Probe::Answered:
        break;
    }
    // The file goes whole into the connection, or the request is cut short
    // and refused whole at the other end.
    if (!file.empty() && file.size() <= kMaxFileBytes)
        SendWhole(connection.Get(), EncodeOpenRequest(file));
    shutdown(connection.Get(), SHUT_WR);
    pollfd answer{connection.Get(), POLLIN, 0};
    while (poll(&answer, 1, kAnswerTimeoutMs) < 0 && errno == EINTR) {
    }
    return true;
}

SingleInstance::SingleInstance(std::function<void(const std::string& file)> onRequest) : m_onRequest(std::move(onRequest))
{
}

SingleInstance::~SingleInstance()
{
    StopServing();
}

bool SingleInstance::Serve()
{
    if (m_fd >= 0)
        return true;
    std::optional<std::string> directory = PrivateRuntimeDirectory();
    if (!directory)
        return false;
    std::string path = EndpointPath(*directory);
    sockaddr_un address;
    if (!MakeAddress(path, address))
        return false;

    EndpointGuard guard(path);
    if (!guard.Held())
        return false;
    FileDescriptor probe;
    if (ConnectTo(path, probe) != Probe::Nobody)
        return false;
    // Whatever is left at the path answers nobody: a crashed instance's socket.
    unlink(path.c_str());
    FileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.Get() < 0 || bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return false;
    struct stat info{};
    if (chmod(path.c_str(), 0600) != 0 || lstat(path.c_str(), &info) != 0 || listen(fd.Get(), 8) != 0) {
        unlink(path.c_str());
        return false;
    }
    m_strPath = path;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    m_fd = fd.Release();
    m_watch = g_unix_fd_add(m_fd, G_IO_IN, OnEndpointReady, this);
    return true;
}

void SingleInstance::AnswerPending()
{
    if (m_fd < 0)
        return;
    for (;;) {
        FileDescriptor connection(accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (connection.Get() < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (!PeerIsOwnAccount(connection.Get()))
            continue;
        const Request request = ReadRequest(connection.Get());
        if (request.kind == RequestKind::Refused) {
            send(connection.Get(), &kRefused, 1, MSG_NOSIGNAL);
            continue;
        }
        if (m_onRequest)
            m_onRequest(request.file);
        send(connection.Get(), &kAnswer, 1, MSG_NOSIGNAL);
    }
}

void SingleInstance::StopServing()
{
    if (m_fd < 0)
        return;
    if (m_watch != 0)
        g_source_remove(m_watch);
    m_watch = 0;
    EndpointGuard guard(m_strPath);
    // Remove the socket only if it is still ours: a later instance may have
    // replaced it after this one stopped answering.
    struct stat info{};
    if (lstat(m_strPath.c_str(), &info) == 0 && info.st_dev == m_device && info.st_ino == m_inode)
        unlink(m_strPath.c_str());
    close(m_fd);
    m_fd = -1;
}
