#pragma once
// The game's web server, played on 127.0.0.1 inside the test process
// (cpp-httplib), over http or, given a certificate, https.
//
// Every path answers form posts and keeps state like the real server:
//   common/create_userid.php        issues "kg-user-1", "kg-user-2", ...      value=<id>
//   common/forceupdate.php          current_version below the minimum:       url=<update address>
//                                   otherwise an empty body
//   common/devicechangegenerate.php a one-time password for userid           value=<password>
//   common/gemset.php               the account's paid gems = value          value=1
//   common/devicechangeexecute.php  password -> its account                  value=<id> | invalid_password
//   common/getgembalance.php        the account's paid gems                  value=<n>
//   common/devciechangedelete.php   ends the transfer (the password goes)    value=1
//   common/operationgemcheck.php    the pending credit of userid             value=<n>
//   common/operationgemdelete.php   clears it                                value=1
//   brackmere/stageprogress.php, brackmere/stageprogress_version.php        value=1
// Each path can be switched to a failure mode instead (SetMode); a path in
// a failure mode changes no state. Every post is recorded with its raw body.

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/servers/test_certificate.h"

namespace ServersTest {

enum class Mode {
    Ok,
    Status500,   // 500 with a short text
    Empty,       // 200 with an empty body
    NoMarker,    // 200 "ok": no "value=" or "url="
    Hostile,     // 200 with the body given to SetMode
    Hang,        // no answer until the server goes (or ReleaseHangs)
    Close,       // the connection is closed without any reply
};

// Bodies a hostile or broken server might send.
inline std::vector<std::string> HostileBodies() {
    return {"value=-5",         "value=99999999999", "value=12abc", "value=abc=def", "url=javascript:x", "url=http://other.example/",
            std::string(1 << 20, 'v'), "value=\xC3\x28\xFF"};
}

struct RecordedPost {
    std::string path;   // without the leading "/"
    std::string body;   // as sent, percent-encoded
};

class GameServer {
public:
    // With a certificate: the https twin.
    explicit GameServer(const TestCertificate* certificate = nullptr) : tls_(certificate != nullptr) {
        if (certificate) server_ = std::make_unique<httplib::SSLServer>(certificate->CertFile().c_str(), certificate->KeyFile().c_str());
        else server_ = std::make_unique<httplib::Server>();
        server_->set_keep_alive_max_count(1);
        for (const char* path : kPaths) {
            server_->Post(std::string("/") + path, [this, path = std::string(path)](const httplib::Request& req, httplib::Response& res) {
                Answer(path, req, res);
            });
        }
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~GameServer() {
        ReleaseHangs();
        server_->stop();
        thread_.join();
    }
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    std::string BaseUrl() const { return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/"; }

    void SetMode(const std::string& path, Mode mode, std::string hostileBody = "") {
        std::lock_guard lock(mutex_);
        modes_[path] = {mode, std::move(hostileBody)};
    }
    void SetAllModes(Mode mode, const std::string& hostileBody = "") {
        for (const char* path : kPaths) SetMode(path, mode, hostileBody);
    }

    // ---- State ----------------------------------------------------------------
    void SetMinimumVersion(std::string version, std::string updateUrl) {
        std::lock_guard lock(mutex_);
        minimumVersion_ = std::move(version);
        updateUrl_ = std::move(updateUrl);
    }
    void SetBalance(const std::string& userId, int paidGems) {
        std::lock_guard lock(mutex_);
        balances_[userId] = paidGems;
    }
    int Balance(const std::string& userId) {
        std::lock_guard lock(mutex_);
        return balances_.count(userId) ? balances_[userId] : 0;
    }
    void SetPending(const std::string& userId, int credit) {
        std::lock_guard lock(mutex_);
        pending_[userId] = credit;
    }
    int Pending(const std::string& userId) {
        std::lock_guard lock(mutex_);
        return pending_.count(userId) ? pending_[userId] : 0;
    }
    // A one-time password for an account, as the generate call makes it.
    std::string IssuePassword(const std::string& userId) {
        std::lock_guard lock(mutex_);
        return NewPassword(userId);
    }
    bool PasswordOpen(const std::string& password) {
        std::lock_guard lock(mutex_);
        return passwords_.count(password) > 0;
    }
    std::vector<std::string> IssuedIds() {
        std::lock_guard lock(mutex_);
        return issuedIds_;
    }

    // ---- Recorded posts -------------------------------------------------------
    std::vector<RecordedPost> Posts() {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    std::vector<std::string> PostedPaths() {
        std::vector<std::string> paths;
        for (const auto& p : Posts()) paths.push_back(p.path);
        return paths;
    }
    void ClearPosts() {
        std::lock_guard lock(mutex_);
        posts_.clear();
    }

    void ReleaseHangs() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
    }

private:
    static constexpr const char* kPaths[] = {
        "common/create_userid.php",        "common/forceupdate.php",        "common/devicechangegenerate.php",
        "common/gemset.php",               "common/devicechangeexecute.php", "common/getgembalance.php",
        "common/devciechangedelete.php",   "common/operationgemcheck.php",  "common/operationgemdelete.php",
        "brackmere/stageprogress.php",     "brackmere/stageprogress_version.php",
    };

    struct PathMode {
        Mode mode = Mode::Ok;
        std::string body;
    };

    void Answer(const std::string& path, const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        posts_.push_back({path, req.body});
        const PathMode mode = modes_.count(path) ? modes_[path] : PathMode{};
        switch (mode.mode) {
            case Mode::Ok: res.set_content(Play(path, req), "text/plain"); return;
            case Mode::Status500:
                res.status = 500;
                res.set_content("Internal Server Error", "text/plain");
                return;
            case Mode::Empty: res.set_content("", "text/plain"); return;
            case Mode::NoMarker: res.set_content("ok", "text/plain"); return;
            case Mode::Hostile: res.set_content(mode.body, "text/plain"); return;
            case Mode::Hang:
                release_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
                res.set_content("late", "text/plain");
                return;
            case Mode::Close:
                lock.unlock();
                ShutDownPeer(req.remote_port);
                return;
        }
    }

    // The Ok answers; the state lock is held.
    std::string Play(const std::string& path, const httplib::Request& req) {
        const std::string user = req.get_param_value("userid");
        if (path == "common/create_userid.php") {
            issuedIds_.push_back("kg-user-" + std::to_string(issuedIds_.size() + 1));
            return "value=" + issuedIds_.back();
        }
        if (path == "common/forceupdate.php")
            return VersionBelow(req.get_param_value("current_version"), minimumVersion_) ? "url=" + updateUrl_ : "";
        if (path == "common/devicechangegenerate.php") return "value=" + NewPassword(user);
        if (path == "common/gemset.php") {
            balances_[user] = std::atoi(req.get_param_value("value").c_str());
            return "value=1";
        }
        if (path == "common/devicechangeexecute.php") {
            auto it = passwords_.find(req.get_param_value("password"));
            return it == passwords_.end() ? "invalid_password" : "value=" + it->second;
        }
        if (path == "common/getgembalance.php") return "value=" + std::to_string(balances_[user]);
        if (path == "common/devciechangedelete.php") {
            passwords_.erase(req.get_param_value("password"));
            return "value=1";
        }
        if (path == "common/operationgemcheck.php") return "value=" + std::to_string(pending_[user]);
        if (path == "common/operationgemdelete.php") {
            pending_[user] = 0;
            return "value=1";
        }
        return "value=1";   // stage reports
    }

    std::string NewPassword(const std::string& userId) {
        const std::string password = "pw" + std::to_string(100000 + passwords_.size() + 1);
        passwords_[password] = userId;
        return password;
    }

    // Dotted versions compared part by part as numbers; missing parts are 0.
    static bool VersionBelow(const std::string& version, const std::string& minimum) {
        if (minimum.empty()) return false;
        auto parts = [](const std::string& v) {
            std::vector<long> out;
            std::size_t start = 0;
            while (start <= v.size()) {
                const std::size_t dot = std::min(v.find('.', start), v.size());
                out.push_back(std::atol(v.substr(start, dot - start).c_str()));
                start = dot + 1;
            }
            return out;
        };
        auto a = parts(version), b = parts(minimum);
        a.resize(std::max(a.size(), b.size()));
        b.resize(a.size());
        return a < b;
    }

    // Closes the server's end of the connection from that client port: the
    // client sees the connection end without any reply.
    void ShutDownPeer(int clientPort) const {
        DIR* fds = opendir("/proc/self/fd");
        if (!fds) return;
        while (dirent* entry = readdir(fds)) {
            const int fd = std::atoi(entry->d_name);
            sockaddr_in local{}, peer{};
            socklen_t localSize = sizeof(local), peerSize = sizeof(peer);
            if (fd <= 2 || getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
                getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 || local.sin_family != AF_INET)
                continue;
            if (ntohs(local.sin_port) == port_ && ntohs(peer.sin_port) == clientPort) shutdown(fd, SHUT_RDWR);
        }
        closedir(fds);
    }

    bool tls_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    std::map<std::string, PathMode> modes_;
    std::vector<RecordedPost> posts_;
    std::vector<std::string> issuedIds_;
    std::string minimumVersion_;
    std::string updateUrl_;
    std::map<std::string, int> balances_;
    std::map<std::string, int> pending_;
    std::map<std::string, std::string> passwords_;   // one-time password -> account
};

}  // namespace ServersTest
