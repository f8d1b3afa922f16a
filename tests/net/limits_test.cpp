// Reply size limits and where redirects may lead, against servers on
// 127.0.0.1: a plain one and a TLS one with a certificate made for the test.
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <thread>

#include "engine/core/engine.h"
#include "engine/net/http.h"
#include "engine/testing/harness.h"
#include "tests/net/loopback_server.h"
#include "tests/servers/test_certificate.h"

using namespace Engine;
using NetTest::StepUntil;

namespace {

// GET, POST /bytes?n=N    N bytes with a Content-Length
// GET, POST /chunked?n=N  N bytes in chunks, no length announced
// GET /redirect?to=URL    302 to URL
void AddRoutes(httplib::Server& server) {
    // The size comes from the query, so /bytes?n=3 answers "xxx".
    const auto bytes = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
    };
    const auto chunked = [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t n = std::stoul(req.get_param_value("n"));
        // The provider is called again and again until done(), and the mutable capture carries the
        // count between calls. For n=65537 it writes 65 chunks of 1000 bytes and a last one of
        // 537.
        res.set_chunked_content_provider("text/plain", [n, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
            const std::string chunk(std::min<std::size_t>(1000, n - sent), 'y');
            sent += chunk.size();
            sink.write(chunk.data(), chunk.size());
            if (sent >= n) sink.done();
            return true;
        });
    };
    server.Get("/bytes", bytes);
    server.Post("/bytes", bytes);
    server.Get("/chunked", chunked);
    server.Post("/chunked", chunked);
    server.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) { res.set_redirect(req.get_param_value("to")); });
}

class Running {
public:
    // The order matters: routes are in place before the server listens, and binding comes before
    // the thread starts, so the port is known to Port(). The constructor returns only when the
    // server is running, so a test can connect at once.
    explicit Running(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
        server_->set_keep_alive_max_count(1);
        AddRoutes(*server_);
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes listen_after_bind() return, which lets join() finish. Destroying a thread that
    // is still joinable would end the whole process.
    ~Running() {
        server_->stop();
        thread_.join();
    }
    int Port() const { return port_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

class HttpLimits : public ::testing::Test {
protected:
    // The certificate setting belongs to the class and not to a request or this fixture, so what
    // one test sets would otherwise carry over into the next.
    // TheTestCertificateIsRefusedUntilTrusted depends on starting without it.
    ~HttpLimits() override { HttpRequest::SetTrustedCertificates(""); }

    std::string Plain(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(plain.Port()) + path; }
    std::string Tls(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(tls.Port()) + path; }

    // Uses EXPECT because ASSERT needs a function returning void. After a timeout the unfinished
    // request is still returned, so the caller's own checks run on it as well.
    std::shared_ptr<HttpRequest> Finish(std::shared_ptr<HttpRequest> request) {
        EXPECT_TRUE(StepUntil(h, [&] { return request->IsDone(); })) << request->Url();
        return request;
    }

    // Must stay above tls: members are built in declaration order, and the TLS server is given
    // this object's certificate and key files.
    ServersTest::TestCertificate certificate;
    Running plain{std::make_unique<httplib::Server>()};
    Running tls{std::make_unique<httplib::SSLServer>(certificate.CertFile().c_str(), certificate.KeyFile().c_str())};
    Engine::Testing::Harness h;
};

TEST_F(HttpLimits, AReplyPastItsLimitFailsWithoutABodyWhetherItsLengthIsAnnouncedOrNot) {
    // The limit is inclusive: 65536 bytes pass a limit of 65536 and 65537 fail. The chunked rows
    // matter because no length is announced there, so the excess shows only while the body is
    // arriving.
    const struct {
        std::string path;
        std::size_t limit;
        bool ok;
    } cases[] = {
        {"/bytes?n=65536", 65536, true},
        {"/bytes?n=65537", 65536, false},
        {"/chunked?n=65536", 65536, true},
        {"/chunked?n=65537", 65536, false},
        {"/chunked?n=1048576", 65536, false},
        {"/bytes?n=1048576", HttpRequest::kNoReplyLimit, true},
    };
    for (const auto& c : cases) {
        auto got = Finish(HttpRequest::Get(Plain(c.path), c.limit));
        // The same path and limit go through POST too, so both kinds of request have to keep the
        // same rule.
        auto posted = Finish(HttpRequest::PostForm(Plain(c.path), {{"a", "1"}}, c.limit));
        for (const auto& request : {got, posted}) {
            if (c.ok) {
                EXPECT_EQ(request->Error(), "") << c.path;
                // The expected size is read back from the path: "/bytes?n=65536" gives 65536.
                EXPECT_EQ(request->Text().size(), std::stoul(c.path.substr(c.path.find('=') + 1))) << c.path;
            } else {
                // The number is written out because the failing rows share one limit; a failing
                // row with another limit needs its own text here. What arrived before the limit
                // was passed is not handed out, so the text is empty.
                EXPECT_EQ(request->Error(), "Reply longer than 65536 bytes") << c.path;
                EXPECT_EQ(request->Text(), "") << c.path;
            }
        }
    }
}

TEST_F(HttpLimits, TheTestCertificateIsRefusedUntilTrusted) {
    auto refused = Finish(HttpRequest::Get(Tls("/bytes?n=3")));
    EXPECT_NE(refused->Error(), "");
    EXPECT_EQ(refused->Text(), "");

    // Only this setting changes between the two requests. The URL is the same, so the different
    // result comes from the trust alone.
    HttpRequest::SetTrustedCertificates(certificate.CertFile());
    auto trusted = Finish(HttpRequest::Get(Tls("/bytes?n=3")));
    EXPECT_EQ(trusted->Error(), "");
    EXPECT_EQ(trusted->Text(), "xxx");
}

TEST_F(HttpLimits, RedirectsFromHttpsStayOnHttps) {
    HttpRequest::SetTrustedCertificates(certificate.CertFile());
    // The target has its own ? and =, so it is percent-encoded to travel as the single value of
    // "to"; the server decodes it before sending the redirect.
    auto toHttps = Finish(HttpRequest::Get(Tls("/redirect?to=" + httplib::detail::encode_query_param(Tls("/bytes?n=2")))));
    EXPECT_EQ(toHttps->Error(), "");
    EXPECT_EQ(toHttps->Text(), "xx");

    // The target is the plain server, which would answer "xx". The empty text shows that its body
    // was not taken over.
    auto toHttp = Finish(HttpRequest::Get(Tls("/redirect?to=" + httplib::detail::encode_query_param(Plain("/bytes?n=2")))));
    EXPECT_NE(toHttp->Error(), "");
    EXPECT_EQ(toHttp->Text(), "");

    // From plain http either way is followed.
    auto plainToHttps = Finish(HttpRequest::Get(Plain("/redirect?to=" + httplib::detail::encode_query_param(Tls("/bytes?n=2")))));
    // This hop ends at the TLS server, so it relies on the certificate trusted at the top of the
    // test.
    EXPECT_EQ(plainToHttps->Text(), "xx");
    auto plainToPlain = Finish(HttpRequest::Get(Plain("/redirect?to=" + httplib::detail::encode_query_param(Plain("/bytes?n=2")))));
    EXPECT_EQ(plainToPlain->Text(), "xx");
}

}  // namespace
