/*
 * Exercises SingleInstance, the Unix socket endpoint in the run-time directory through which a new
 * start reaches the running one. Serve binds the endpoint, and SignalRunningInstance connects to
 * it from a start. Requests are handled only when AnswerPending runs, which calls the callback
 * given to the constructor with the requested file. For that reason the helpers run the asking
 * side on another thread and call AnswerPending on this one, the way a main loop would. The raw
 * cases pin down the wire format: a tag byte 'O', four length bytes in big-endian order, the name,
 * and a one-byte answer of '1' or '0'.
 */
#include "startup/SingleInstance.h"

#include "TempDir.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    // Each test gets a fresh private run-time directory, so its endpoint is its own and no real
    // instance is reached.
    void SetUp() override { setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1); }

    std::string Endpoint() const { return SingleInstance::EndpointPath(m_runtime.Path()); }

    // Signals from another thread while this one answers like a main loop
    // would; true when the signal reached the instance.
    bool SignalWhileServing(SingleInstance& server, const int& requests, int expectedRequests,
                            const std::string& file = std::string())
    {
        // requests is a reference to the counter that the callback increments, so the loop sees
        // each request as it arrives. Pumping stops once the count reaches expectedRequests, or
        // after 10 s; get() then waits for the asking side's result.
        auto signal = std::async(std::launch::async, SingleInstance::SignalRunningInstance, file);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (requests < expectedRequests && std::chrono::steady_clock::now() < deadline) {
            server.AnswerPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return signal.get();
    }

    // What a crashed instance leaves behind: a bound socket file nobody serves.
    void LeaveStaleEndpoint()
    {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed, and copying at most sizeof sun_path - 1 bytes keeps its last
        // byte zero, so the path stays terminated.
        Endpoint().copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Closing without unlinking leaves a socket file with no listener, so a connect to it is
        // refused.
        close(fd);
    }

    // A request as raw bytes from another thread, like a start of any
    // version would send it, while this thread answers; the answer byte, or
    // 0 when none came. Without endHalf the asking side keeps its half open
    // until answered, as an older start does.
    char RawRequest(SingleInstance& server, const std::string& bytes, bool endHalf)
    {
        auto ask = std::async(std::launch::async, [this, bytes, endHalf] {
            int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            Endpoint().copy(address.sun_path, sizeof address.sun_path - 1);
            char answer = 0;
            // MSG_NOSIGNAL turns a peer that has already closed into a failed send instead of a
            // SIGPIPE that would end the test process.
            if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
                if (endHalf)
                    shutdown(fd, SHUT_WR);
                if (recv(fd, &answer, 1, 0) != 1)
                    answer = 0;
            }
            close(fd);
            return answer;
        });
        while (ask.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            server.AnswerPending();
        return ask.get();
    }

    TempDir m_runtime;
};

// The four length bytes of a request, most significant first.
std::string Length(std::uint32_t size)
{
    // Length(6) gives the bytes 00 00 00 06, and Length(0x01020304) gives 01 02 03 04.
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((size >> shift) & 0xFF);
    return bytes;
}

TEST_F(SingleInstanceTest, NobodyToSignalWithoutAnEndpoint)
{
    // Serve never ran in this fresh directory, so there is no endpoint and the call reports false.
    EXPECT_FALSE(SingleInstance::SignalRunningInstance());
}

TEST_F(SingleInstanceTest, ARunningInstanceIsAskedToComeForward)
{
    int requests = 0;
    SingleInstance server([&requests](const std::string&) { ++requests; });
    ASSERT_TRUE(server.Serve());
    struct stat info{};
    // The endpoint must itself be a socket (lstat, not stat) with owner-only mode 0600.
    ASSERT_EQ(lstat(Endpoint().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_TRUE(SignalWhileServing(server, requests, 1));
    EXPECT_EQ(requests, 1);
    // A second signal works as well, so the endpoint keeps listening after it has answered once.
    EXPECT_TRUE(SignalWhileServing(server, requests, 2));
    EXPECT_EQ(requests, 2);
}

TEST_F(SingleInstanceTest, StoppingRemovesTheEndpoint)
{
    {
        SingleInstance server([](const std::string&) {});
        ASSERT_TRUE(server.Serve());
    }
    // Destroying the server removed the socket file, so a later signal finds nothing.
    EXPECT_NE(access(Endpoint().c_str(), F_OK), 0);
    EXPECT_FALSE(SingleInstance::SignalRunningInstance());
}

TEST_F(SingleInstanceTest, AStaleEndpointDoesNotBlockANewStart)
{
    LeaveStaleEndpoint();
    // The stale socket makes the signal fail rather than count as a running instance, and Serve
    // still binds after it.
    EXPECT_FALSE(SingleInstance::SignalRunningInstance());

    int requests = 0;
    SingleInstance server([&requests](const std::string&) { ++requests; });
    ASSERT_TRUE(server.Serve());
    EXPECT_TRUE(SignalWhileServing(server, requests, 1));
}

TEST_F(SingleInstanceTest, ASecondServerLeavesTheLiveOneInPlace)
{
    int requests = 0;
    SingleInstance first([&requests](const std::string&) { ++requests; });
    ASSERT_TRUE(first.Serve());
    {
        SingleInstance second([](const std::string&) {});
        EXPECT_FALSE(second.Serve());
    }
    // The second one's end removed nothing: the first is still reached.
    EXPECT_TRUE(SignalWhileServing(first, requests, 2));
}

TEST_F(SingleInstanceTest, AnUntrustedDirectoryIsNotUsed)
{
    // Opened up: XDG_RUNTIME_DIR is no longer private, so the endpoint in it
    // is not looked at.
    SingleInstance server([](const std::string&) {});
    ASSERT_TRUE(server.Serve());
    // The directory is opened up only after Serve; the signal must then ignore the endpoint inside
    // it and fall back to /tmp/trelk-dump-<euid>.
    ASSERT_EQ(chmod(m_runtime.Path().c_str(), 0755), 0);
    std::string fallback = "/tmp/trelk-dump-" + std::to_string(geteuid());
    bool fallbackExisted = access(fallback.c_str(), F_OK) == 0;
    // If a real instance is already serving in that fallback, the signal could reach it, so the
    // test is skipped.
    if (fallbackExisted && access(SingleInstance::EndpointPath(fallback).c_str(), F_OK) == 0)
        GTEST_SKIP() << "a real instance serves " << fallback;
    EXPECT_FALSE(SingleInstance::SignalRunningInstance());
    // The private mode is restored, and the fallback is removed only if it did not exist before
    // the test.
    ASSERT_EQ(chmod(m_runtime.Path().c_str(), 0700), 0);
    if (!fallbackExisted)
        rmdir(fallback.c_str());
}

TEST_F(SingleInstanceTest, AnotherAccountCannotReachTheEndpoint)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another account";
    int requests = 0;
    SingleInstance server([&requests](const std::string&) { ++requests; });
    ASSERT_TRUE(server.Serve());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because after setuid the process could no longer change it.
        // Exit code 2 means dropping to uid 65534 failed, 1 means the connect succeeded, and 0
        // means it was refused.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        Endpoint().copy(address.sun_path, sizeof address.sun_path - 1);
        _exit(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other account connected";
    // Even if a connection had slipped through, serving now must find no request from it.
    server.AnswerPending();
    EXPECT_EQ(requests, 0);
}

// A file rides along with the request, its bytes exactly as given.
TEST_F(SingleInstanceTest, ARequestCarriesItsFileExactly)
{
    std::vector<std::string> files;
    int requests = 0;
    SingleInstance server([&](const std::string& file) {
        files.push_back(file);
        ++requests;
    });
    ASSERT_TRUE(server.Serve());
    // The cases cover shell metacharacters, bytes that are not valid UTF-8, a name of exactly
    // kMaxFileBytes bytes, and the empty name that a plain signal sends; each must reach the
    // callback unchanged.
    const std::vector<std::string> cases = {
        "/work/prog.mot",
        "/tmp/a b;$(touch x)`id`&|<>'\"*?.mot",
        std::string("/tmp/\xff\xfe\x81.mot"),
        "/" + std::string(SingleInstance::kMaxFileBytes - 1, 'n'),
        "",
    };
    for (const std::string& file : cases)
        EXPECT_TRUE(SignalWhileServing(server, requests, requests + 1, file));
    EXPECT_EQ(files, cases);
}

struct RawCase {
    const char* label;
    std::string bytes;
    bool endHalf;
    char answer;        // '1' taken, '0' refused
    const char* file;   // what the instance was asked to open (nothing when refused)
};

// A request is taken whole or refused whole; one from an older start, which
// says nothing and waits, still brings the dialog forward.
TEST_F(SingleInstanceTest, RequestsAreTakenWholeOrRefused)
{
    // For "cut short", the length says 7 but only 6 bytes follow. With no end of stream ("then
    // silence"), the refusal must still come while the asking side waits for an answer. An older
    // start sends nothing and keeps its half open, yet it is answered '1' with an empty file.
    const std::vector<RawCase> cases = {
        {"older start", "", false, '1', ""},
        {"plain", "", true, '1', ""},
        {"file", "O" + Length(6) + "/x.mot", true, '1', "/x.mot"},
        {"cut short", "O" + Length(7) + "/x.mot", true, '0', nullptr},
        {"cut short, then silence", "O" + Length(7) + "/x.mot", false, '0', nullptr},
        {"longer than said", "O" + Length(5) + "/x.mot", true, '0', nullptr},
        {"empty name", "O" + Length(0), true, '0', nullptr},
        {"zero byte in the name", "O" + Length(6) + std::string("/x\0mot", 6), true, '0', nullptr},
        {"unknown tag", "X" + Length(6) + "/x.mot", true, '0', nullptr},
        {"too long", "O" + Length(SingleInstance::kMaxFileBytes + 1) +
                         std::string(SingleInstance::kMaxFileBytes + 1, 'n'), true, '0', nullptr},
    };
    for (const RawCase& c : cases) {
        std::vector<std::string> files;
        // Each case gets its own server, which is destroyed at the end of the iteration, so one
        // case's leftovers cannot reach the next.
        SingleInstance server([&files](const std::string& file) { files.push_back(file); });
        ASSERT_TRUE(server.Serve()) << c.label;
        EXPECT_EQ(RawRequest(server, c.bytes, c.endHalf), c.answer) << c.label;
        // A null file marks a refused request, after which the callback must not have run.
        if (c.file)
            EXPECT_EQ(files, std::vector<std::string>{c.file}) << c.label;
        else
            EXPECT_TRUE(files.empty()) << c.label;
    }
}

}  // namespace
