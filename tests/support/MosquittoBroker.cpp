/*
 * Runs a real broker as a child process and controls it by pid. The constructor picks a port and
 * calls Start, which writes the configuration, forks, and polls until a connection succeeds or the
 * child exits. pid_ is the shared state: positive while there is a child to stop, -1 once it has
 * been reaped. Restart reuses the port, so clients can reconnect to the same address.
 */
#include "support/MosquittoBroker.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

constexpr std::chrono::seconds kStopLimit{3};
constexpr std::chrono::milliseconds kPoll{10};

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nobody listens on right now.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    // Port 0 lets the kernel choose a free port, which getsockname then reads back. A result of 0
    // from this function means failure.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

std::string BrokerProgram() {
    for (const char* path : {"/usr/sbin/mosquitto", "/usr/local/sbin/mosquitto", "/usr/bin/mosquitto"})
        if (::access(path, X_OK) == 0) return path;
    // A bare name makes execlp search PATH.
    return "mosquitto";
}

}  // namespace

MosquittoBroker& MosquittoBroker::Shared() {
    // Destroyed at normal program exit, which stops the broker through the destructor.
    static const std::unique_ptr<MosquittoBroker> broker = std::make_unique<MosquittoBroker>();
    return *broker;
}

MosquittoBroker::MosquittoBroker() {
    // A port taken between the probe and the broker's bind makes the broker exit: try another.
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = FreePort();
        if (port_ != 0 && Start()) return;
    }
    throw std::runtime_error("mosquitto did not start; see its log in " + dir_.path().string());
}

MosquittoBroker::~MosquittoBroker() {
    Stop();
}

bool MosquittoBroker::Start() {
    const auto config = dir_.path() / "mosquitto.conf";
    {
        // The inner scope closes the stream, so the whole configuration is on disk before the
        // child reads it.
        std::ofstream out(config, std::ios::trunc);
        out << "listener " << port_ << " " << host_ << "\n"
            << "allow_anonymous true\n"
            << "persistence false\n";
    }
    // The strings are built before the fork because the child of a threaded program should not
    // allocate: another thread may have held the heap lock at that moment.
    const std::string program = BrokerProgram();
    const std::string configPath = config.string();
    const std::string logPath = (dir_.path() / "mosquitto.log").string();
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The broker must not outlive a test program that crashed.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal will come. The changed
        // parent pid reveals that, and the child leaves.
        if (::getppid() != parent) ::_exit(127);
        const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
        }
        ::execlp(program.c_str(), program.c_str(), "-c", configPath.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    pid_ = child;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        // Reaps a child that exited early, for instance because its port was taken, without
        // waiting for the full limit. Clearing the pid keeps Stop from signalling a process that
        // later gets the same number.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        if (Accepts()) return true;
        std::this_thread::sleep_for(kPoll);
    }
    Stop();
    return false;
}

// Opens a connection and closes it at once; a successful connect shows that something is listening
// on the port.
bool MosquittoBroker::Accepts() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const sockaddr_in address = Loopback(port_);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return ok;
}

void MosquittoBroker::Stop() {
    // Makes a repeated Stop harmless, and keeps -1 away from kill, where it would address every
    // process the user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void MosquittoBroker::Restart() {
    Stop();
    if (!Start()) throw std::runtime_error("mosquitto did not start again on port " + std::to_string(port_));
}

// With pid 4711 in test Chat.Joins the prefix ends in "4711/Chat/Joins". Outside a running test it
// stops after the pid.
std::string MosquittoBroker::TopicPrefix() {
    std::string prefix = "emberhold-test/" + std::to_string(::getpid());
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        prefix += std::string("/") + test->test_suite_name() + "/" + test->name();
    return prefix;
}

}  // namespace testing_support
