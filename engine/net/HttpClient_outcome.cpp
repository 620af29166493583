// What the desktop's and the web version's HTTP share: the outcomes' names.
#include "engine/net/HttpClient.h"

namespace engine {

const char* HttpClient::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Ok: return "ok";
        case Outcome::HttpError: return "http_error";
        case Outcome::TooLarge: return "too_large";
        case Outcome::TimedOut: return "timed_out";
        case Outcome::Unreachable: return "unreachable";
        case Outcome::Refused: return "refused";
        case Outcome::Offline: return "offline";
        case Outcome::Failed: return "failed";
    }
    return "failed";
}

}  // namespace engine
