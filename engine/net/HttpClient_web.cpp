// The web version's HTTP: the browser's fetch (emscripten's fetch API). The browser follows
// redirects itself and blocks an https page's requests to http, so the rules left to check
// here are the address's scheme, the size cap and the time-out.
#include "engine/net/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

struct HttpClient::Transfer {
    RequestId id = 0;
    emscripten_fetch_t* fetch = nullptr;
    Request request;
    Callback done;
    bool finished = false;
    Response response;
    std::string contentTypeHeader;
    const char* headers[3] = {nullptr, nullptr, nullptr};

    ~Transfer() {
        if (fetch) emscripten_fetch_close(fetch);  // also aborts one still running
    }
};

namespace {

bool Starts(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool HttpUrl(const std::string& url) {
    if (url.empty() || std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    // A relative address is the page's own origin.
    return Starts(url, "http://") || Starts(url, "https://") || Starts(url, "/");
}

}  // namespace

std::size_t HttpClient::OnBody(char*, std::size_t, std::size_t, void*) { return 0; }

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() { transfers_.clear(); }

HttpClient::RequestId HttpClient::Send(Request request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.id = nextId_++;
    t.request = std::move(request);
    t.done = std::move(done);
    auto endNow = [&t](Outcome outcome, std::string why) {
        t.finished = true;
        t.response.outcome = outcome;
        t.response.error = std::move(why);
    };
    if (offline_) {
        endNow(Outcome::Offline, "offline");
    } else if (!HttpUrl(t.request.url)) {
        endNow(Outcome::Refused, "not an http or https address");
    } else {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, t.request.post ? "POST" : "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(std::max(1L, t.request.totalTimeoutMs));
        attr.userData = &t;
        if (t.request.post) {
            t.contentTypeHeader = t.request.contentType;
            t.headers[0] = "Content-Type";
            t.headers[1] = t.contentTypeHeader.c_str();
            attr.requestHeaders = t.headers;
            attr.requestData = t.request.body.data();
            attr.requestDataSize = t.request.body.size();
        }
        // The browser calls these between frames; Poll delivers what they left.
        attr.onsuccess = attr.onerror = [](emscripten_fetch_t* f) {
            Transfer& tr = *static_cast<Transfer*>(f->userData);
            tr.response.status = f->status;
            tr.finished = true;
        };
        // Past the cap the transfer is dropped as it arrives, as the desktop's is.
        attr.onprogress = [](emscripten_fetch_t* f) {
            Transfer& tr = *static_cast<Transfer*>(f->userData);
            if (f->totalBytes > tr.request.maxBytes || f->dataOffset + f->numBytes > tr.request.maxBytes) {
                tr.response.status = -1;
                tr.finished = true;
            }
        };
        t.fetch = emscripten_fetch(&attr, t.request.url.c_str());
        if (!t.fetch) endNow(Outcome::Failed, "the browser refused the request");
    }
    transfers_.push_back(std::move(transfer));
    return t.id;
}

void HttpClient::Cancel(RequestId id) {
    std::erase_if(transfers_, [id](const auto& t) { return t->id == id; });
}

void HttpClient::Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }

std::size_t HttpClient::pending() const { return transfers_.size(); }

void HttpClient::Finish(Transfer& t, int) {
    Response& r = t.response;
    emscripten_fetch_t* f = t.fetch;
    if (r.outcome != Outcome::Failed || !r.error.empty() || !f) return;  // ended before it was sent
    if (r.status == -1 || f->numBytes > t.request.maxBytes) {
        r.outcome = Outcome::TooLarge;
        r.status = 0;
        r.error = "the answer is larger than " + std::to_string(t.request.maxBytes) + " bytes";
    } else if (r.status == 0) {
        // The browser says no more than this: no answer (refused, no such host, CORS) or too late.
        r.outcome = f->readyState == 4 && std::strstr(f->statusText, "Timeout") ? Outcome::TimedOut : Outcome::Unreachable;
        r.error = f->statusText[0] ? f->statusText : "no answer";
    } else {
        r.outcome = r.status >= 200 && r.status < 300 ? Outcome::Ok : Outcome::HttpError;
        r.body.assign(f->data, static_cast<std::size_t>(f->numBytes));
        if (r.outcome == Outcome::HttpError) r.error = "HTTP status " + std::to_string(r.status);
    }
}

void HttpClient::Poll() {
    if (!deferred_.empty()) {
        std::vector<std::function<void()>> work;
        work.swap(deferred_);
        for (auto& w : work) w();
    }
    std::vector<RequestId> finished;
    for (const auto& t : transfers_)
        if (t->finished) finished.push_back(t->id);
    for (const RequestId id : finished) {
        const auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const auto& t) { return t->id == id; });
        if (it == transfers_.end()) continue;
        std::unique_ptr<Transfer> t = std::move(*it);
        transfers_.erase(it);
        Finish(*t, 0);
        if (t->done) t->done(t->response);
    }
}

}  // namespace engine
