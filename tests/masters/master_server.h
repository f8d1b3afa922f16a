#pragma once
// A master server on 127.0.0.1 inside the test process:
//   GET /get_rootmaster.php?master=RootMaster   the reply set for "RootMaster"
//   GET /get_master.php?master=<name>           the reply set for <name>
// Names without a reply get 404. Every asked name is recorded.

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace MastersTest {

class MasterServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };

    MasterServer() {
        server_.set_keep_alive_max_count(1);
        server_.Get("/get_rootmaster.php", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res, true); });
        server_.Get("/get_master.php", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res, false); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~MasterServer() {
        server_.stop();
        thread_.join();
    }
    MasterServer(const MasterServer&) = delete;
    MasterServer& operator=(const MasterServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void Set(const std::string& name, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        replies_[name] = Reply{status, std::move(body)};
    }
    // The names asked for, in order; a root-master request is "root:" + name.
    std::vector<std::string> Asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }
    void ClearAsked() {
        std::lock_guard lock(mutex_);
        asked_.clear();
    }

private:
    void Answer(const httplib::Request& req, httplib::Response& res, bool root) {
        std::lock_guard lock(mutex_);
        const std::string name = req.get_param_value("master");
        asked_.push_back(root ? "root:" + name : name);
        auto it = replies_.find(name);
        if (it == replies_.end()) {
            res.status = 404;
            res.set_content("<html><body>404 Not Found</body></html>", "text/html");
            return;
        }
        res.status = it->second.status;
        res.set_content(it->second.body, "application/json");
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> asked_;
};

}  // namespace MastersTest
