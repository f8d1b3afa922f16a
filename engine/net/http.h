#pragma once
// HTTP requests over libcurl's multi interface, stepped once a frame on the
// main thread at the frame's service step. Nothing blocks and no callback
// runs: callers poll IsDone() (the framework's request pool does so from a
// task).
//
//   auto request = Engine::HttpRequest::Get("https://example.invalid/ping");
//   ... later frames ...
//   if (request->IsDone() && request->Error().empty()) Use(request->Text());
//
// A request starts inside the call and finishes at a later frame's service
// step, never within the call. Until then it reports no error text and an
// empty body. Once done, Error() is empty on success and holds a text on a
// transport failure or an HTTP status of 400 or more (the body is kept
// then). TLS certificates and host names are verified; only http and https
// are followed, also on redirects, and a request that starts on https
// follows https redirects only. A reply longer than the request's limit
// ends it with an error text (and no body). A request nobody waits for any
// more goes on in the background until it ends or the transfer time-out
// reaps it. Logs name the URL only, never form fields or bodies.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Form fields in the order they are sent.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
public:
    // ---- Starting -----------------------------------------------------------
    // maxReplyBytes: the longest reply body accepted (kNoReplyLimit: any).
    static constexpr std::size_t kNoReplyLimit = 0;
    static std::shared_ptr<HttpRequest> Get(std::string url, std::size_t maxReplyBytes = kNoReplyLimit);
    // A URL-encoded form (application/x-www-form-urlencoded): every key and
    // value percent-encoded, fields joined with '&' in the given order; an
    // empty form sends an empty body.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, const HttpForm& fields,
                                                 std::size_t maxReplyBytes = kNoReplyLimit);

    // Longest time a transfer may take before libcurl gives it up.
    static constexpr long kTransferTimeoutSeconds = 120;

    // Tests: verify servers against the certificates of this PEM file
    // instead of the system's (an empty path puts the system's back).
    // Verification itself stays on.
    static void SetTrustedCertificates(std::string pemFile);

    // ---- Result -------------------------------------------------------------
    const std::string& Url() const { return url_; }
    bool IsDone() const { return done_; }
    const std::string& Error() const { return done_ ? error_ : kEmpty; }
    const std::string& Text() const { return done_ ? body_ : kEmpty; }
    long StatusCode() const { return done_ ? status_ : 0; }   // 0 after a transport failure

    // Percent-encodes a form as PostForm sends it ("a=1&b=x%20y").
    static std::string EncodeForm(const HttpForm& fields);
    // One value as a form or query sends it: every byte but the unreserved
    // A-Z a-z 0-9 - . _ ~ as %XX ("x y&z" -> "x%20y%26z").
    static std::string PercentEncode(std::string_view text);

    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

private:
    friend class HttpService;
    static inline const std::string kEmpty;

    std::string url_;
    bool done_ = false;
    std::string error_;
    std::string body_;
    long status_ = 0;
};

}  // namespace Engine
