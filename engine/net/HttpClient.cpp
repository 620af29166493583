/*
 * Runs HTTP transfers on one curl multi handle, without threads. Send configures a Transfer and
 * adds it to a shared list, even when the request has already failed, so each result takes the
 * same route out. Poll lets curl do the work that is ready, during which OnBody collects the body
 * and Finish turns curl's result into a Response. It then takes finished transfers off the list
 * and calls their callbacks. An easy handle must leave the multi handle before its Transfer is
 * destroyed, so Cancel, Poll and the destructor each detach it first.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

// curl holds raw pointers to this object, its error buffer and its header list, so it must keep
// its address. The list stores unique_ptrs for that reason: growing the vector moves the pointers,
// not the transfers.
struct HttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Request request;
    Callback done;
    std::string body;
    bool tooLarge = false;
    bool finished = false;
    Response response;  // filled when finished
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list, which curl does
        // not copy.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

void GlobalInit() {
    // Global set-up runs once per process, however many clients are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// A control character would cut the address short (NUL) or smuggle in a header line.
bool PlainUrl(const std::string& url) {
    return !url.empty() && std::none_of(url.begin(), url.end(), [](char c) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and
        // count as a control character.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

}  // namespace

// curl hands the body over in pieces; past the cap the transfer is stopped at once, so a
// huge or endless answer never sits in memory.
std::size_t HttpClient::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly maxBytes passes: with a cap of 10 and 8 bytes held, a piece of 2 is kept
    // and a piece of 3 stops the transfer.
    if (transfer.body.size() + bytes > transfer.request.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // anything but `bytes` aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
    // At most four connections are open to one host; curl queues further transfers to it.
    if (multi_) curl_multi_setopt(Multi(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
}

HttpClient::~HttpClient() {
    for (auto& transfer : transfers_)
        if (transfer->easy) curl_multi_remove_handle(Multi(multi_), transfer->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

const char* HttpClient::RedirectProtocols(std::string_view url) {
    constexpr std::string_view kHttps = "https:";
    const bool secure = url.size() >= kHttps.size() &&
                        std::equal(kHttps.begin(), kHttps.end(), url.begin(), [](char a, char b) {
                            return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
                        });
    return secure ? "https" : "http,https";
}

HttpClient::RequestId HttpClient::Send(Request request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.id = nextId_++;
    t.request = std::move(request);
    t.done = std::move(done);

    // Ends a request without curl. It only marks the transfer; the callback waits for Poll, so the
    // caller has the id before any answer comes.
    auto endNow = [&t](Outcome outcome, std::string why) {
        t.finished = true;
        t.response.outcome = outcome;
        t.response.error = std::move(why);
    };
    if (offline_) {
        endNow(Outcome::Offline, "offline");
    } else if (!PlainUrl(t.request.url)) {
        endNow(Outcome::Refused, "the address is empty or holds control characters");
    } else if (!multi_ || !(t.easy = curl_easy_init())) {
        endNow(Outcome::Failed, "the HTTP library could not start a transfer");
    } else {
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(t.request.url));
        // With maxRedirects at 0 a 302 is not followed and is delivered as HttpError with status
        // 302.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.request.maxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, t.request.maxRedirects);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t.request.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.request.totalTimeoutMs);
        // Lets curl give up early when the server announces too large a length; OnBody covers
        // answers that announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBytes));
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // Poll reads this pointer back to find the Transfer that a finished easy handle belongs
        // to.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        if (t.request.post) {
            t.headers = curl_slist_append(t.headers, ("Content-Type: " + t.request.contentType).c_str());
            // No "100 continue" round trip before a larger body.
            t.headers = curl_slist_append(t.headers, "Expect:");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
            // The size must be set before COPYPOSTFIELDS, which copies that many bytes; otherwise
            // curl would measure the body up to its first NUL.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, t.request.body.c_str());
        }
        if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
            curl_easy_cleanup(e);
            // Null tells the later clean-up that there is no handle to detach or free again.
            t.easy = nullptr;
            endNow(Outcome::Failed, "the HTTP library refused the transfer");
        }
    }
    transfers_.push_back(std::move(transfer));
    return t.id;
}

void HttpClient::Cancel(RequestId id) {
    const auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const auto& t) { return t->id == id; });
    if (it == transfers_.end()) return;
    // Detaching stops the transfer; erasing then frees its handle and callback, which never runs.
    if ((*it)->easy) curl_multi_remove_handle(Multi(multi_), (*it)->easy);
    transfers_.erase(it);
}

void HttpClient::Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }

std::size_t HttpClient::pending() const { return transfers_.size(); }

void HttpClient::Finish(Transfer& t, int code) {
    t.finished = true;
    Response& r = t.response;
    // The status is read before the result is judged, so a transfer that breaks off after the
    // headers still reports it.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    const auto result = static_cast<CURLcode>(code);
    switch (result) {
        case CURLE_OK:
            // curl counts any complete answer as success, so a 404 arrives here and becomes
            // HttpError with its body kept.
            r.outcome = r.status >= 200 && r.status < 300 ? Outcome::Ok : Outcome::HttpError;
            if (r.outcome == Outcome::HttpError) r.error = "HTTP status " + std::to_string(r.status);
            r.body = std::move(t.body);
            return;
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
            // A write error means the size cap only if OnBody set tooLarge.
            r.outcome = t.tooLarge || result == CURLE_FILESIZE_EXCEEDED ? Outcome::TooLarge : Outcome::Failed;
            break;
        case CURLE_OPERATION_TIMEDOUT: r.outcome = Outcome::TimedOut; break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: r.outcome = Outcome::Unreachable; break;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: r.outcome = Outcome::Refused; break;
        default: r.outcome = Outcome::Failed; break;
    }
    if (r.outcome == Outcome::TooLarge)
        r.error = "the answer is larger than " + std::to_string(t.request.maxBytes) + " bytes";
    else
        r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    t.body.clear();
}

void HttpClient::Poll() {
    if (!deferred_.empty()) {
        std::vector<std::function<void()>> work;
        // Swapping first lets the work call Defer safely: what it adds goes into the emptied list
        // and runs at the next Poll.
        work.swap(deferred_);
        for (auto& w : work) w();
    }
    if (transfers_.empty()) return;

    // Requests that ended inside Send need no curl, so a client without a multi handle never
    // reaches the calls below.
    const bool active = std::any_of(transfers_.begin(), transfers_.end(), [](const auto& t) { return !t->finished; });
    if (active) {
        int running = 0;
        if (const CURLMcode mc = curl_multi_perform(Multi(multi_), &running); mc != CURLM_OK)
            Log::Warning(std::string("http: ") + curl_multi_strerror(mc));
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            // Finish leaves the handle attached, since removing it here would invalidate the
            // message being read.
            if (t) Finish(*t, msg->data.result);
        }
    }

    // Callbacks run after the sweep: they may Send, Cancel (also a request finished in this
    // same Poll: it is then not called) and Defer.
    if (std::none_of(transfers_.begin(), transfers_.end(), [](const auto& t) { return t->finished; })) return;
    // Ids are collected because callbacks may reshape the list. A request that a callback sends
    // and that fails at once is not among them and waits for the next Poll.
    std::vector<RequestId> finished;
    for (const auto& t : transfers_)
        if (t->finished) finished.push_back(t->id);
    for (const RequestId id : finished) {
        const auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const auto& t) { return t->id == id; });
        if (it == transfers_.end()) continue;
        std::unique_ptr<Transfer> t = std::move(*it);
        // Taken off the list before its callback, the transfer no longer counts in pending, and
        // cancelling its own id there does nothing. The local pointer keeps the response alive
        // until the callback returns.
        transfers_.erase(it);
        if (t->easy) curl_multi_remove_handle(Multi(multi_), t->easy);
        if (t->done) t->done(t->response);
    }
}

}  // namespace engine
