#pragma once
// A real HTTP server on 127.0.0.1 inside the test process, and a helper that
// steps frames until a condition holds (with real time between frames, since
// the server answers in real time).
//
//   GET  /hello      200 "hello"
//   GET  /missing    404 "not here"
//   POST /echo       200, the raw form body back; the last body and content
//                    type are kept
//   GET  /slow       answers "late" only once Release() is called

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/testing/harness.h"

namespace NetTest {

class LoopbackServer {
public:
    LoopbackServer() {
        server_.set_keep_alive_max_count(1);
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                lastBody_ = req.body;
                lastContentType_ = req.get_header_value("Content-Type");
                ++posts_;
            }
            res.set_content(req.body, "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(30), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }
    std::string LastBody() {
        std::lock_guard lock(mutex_);
        return lastBody_;
    }
    std::string LastContentType() {
        std::lock_guard lock(mutex_);
        return lastContentType_;
    }
    int Posts() {
        std::lock_guard lock(mutex_);
        return posts_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::string lastBody_;
    std::string lastContentType_;
    int posts_ = 0;
};

// Steps frames, a few real milliseconds apart, until done() or the frame
// limit; true when done() held.
inline bool StepUntil(Engine::Testing::Harness& h, const std::function<bool()>& done, int maxFrames = 250) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        h.Step();
    }
    return done();
}

}  // namespace NetTest
