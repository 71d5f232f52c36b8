/*
 * Checks each request against the limits and then passes it to the store; a refusal leaves as an
 * ApiError before anything is written. Login creates a session under the hash of a new ticket, and
 * Authenticate hashes the ticket it is given to find that session and its player. The methods that
 * take a player id do not check who is asking, so the caller has to settle that first with
 * Authenticate and RequireOwner.
 */
#include "server/service.h"

#include <algorithm>
#include <chrono>

#include "core/player_data_text.h"
#include "data/config_check.h"
#include "data/config_json.h"
#include "core/secrets.h"

namespace backend {

namespace {

constexpr size_t kTicketBytes = 32;
constexpr size_t kPlayerIdBytes = 8;
/// A session is marked used at most this often (or a quarter of the idle limit, when
/// that is shorter), so that most reads stay reads.
constexpr int64_t kTouchEveryMs = 60 * 1000;

// Wall time, not a steady clock: session times are stored and compared later, possibly by another
// process, and a steady clock's starting point means nothing there.
int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string UpperHex(std::string hex) {
    for (char& c : hex)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return hex;
}

}  // namespace

// Decodes one code point per round and stops with -1 at the first bad one. Empty text gives 0, so
// callers that need content must test for at least 1.
long PrintableLength(const std::string& text) {
    long count = 0;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length; a stray continuation byte gives 0.
        // For example C3 A9 has n = 2, starts with cp = 3, and ends as (3 << 6) | 0x29 = 0xE9.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return -1;
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < n; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 2) return -1;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A code point must use its shortest form: C0 80 decodes to 0, which is below 0x80, and is
        // refused. Surrogates and values above 0x10FFFF are not valid in UTF-8 either.
        const bool overlong = (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
        // Refuses both control ranges and DEL, so tabs and line breaks fail as well.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return -1;
        i += n;
        ++count;
    }
    return count;
}

Service::Service(std::unique_ptr<Store> store, ServiceLimits limits, Clock clock)
    : store_(std::move(store)), limits_(limits), clock_(clock ? std::move(clock) : Clock(SystemNowMs)) {}

int64_t Service::NowMs() const { return clock_(); }

LoginResult Service::Login(const std::string& customId) {
    if (customId.size() < limits_.minCustomIdLength || customId.size() > limits_.maxCustomIdLength ||
        PrintableLength(customId) < 0)
        throw ApiError(400, "bad_custom_id",
                       "the custom id must be " + std::to_string(limits_.minCustomIdLength) + " to " +
                           std::to_string(limits_.maxCustomIdLength) + " printable characters");
    const int64_t now = NowMs();
    // Made before it is known whether the account exists, so that the store can find or create in
    // a single call. Everything below reads the id from the returned row, because an existing
    // account has its own.
    const std::string newId = UpperHex(secrets::RandomHex(kPlayerIdBytes));
    // A new account shows its player id until the player picks a name.
    const LoginRow row = store_->FindOrCreateAccount(secrets::Sha256Hex(customId), newId, newId, now);
    LoginResult r;
    r.ticket = secrets::RandomHex(kTicketBytes);
    store_->CreateSession(secrets::Sha256Hex(r.ticket), row.account.playerId, now);
    r.playerId = row.account.playerId;
    r.displayName = row.account.displayName;
    r.avatarUrl = row.account.avatarUrl;
    r.created = row.created;
    r.serverTimeMs = now;
    return r;
}

std::string Service::Authenticate(const std::string& ticket) {
    if (ticket.empty()) throw ApiError(401, "no_ticket", "this call needs a session ticket (log in first)");
    // Two hex digits per byte make a ticket 64 characters long; any other length is turned away
    // without hashing or a store lookup.
    if (ticket.size() != kTicketBytes * 2) throw ApiError(401, "bad_ticket", "the session ticket is not valid");
    const std::string hash = secrets::Sha256Hex(ticket);
    const std::optional<SessionRow> s = store_->FindSession(hash);
    if (!s) throw ApiError(401, "bad_ticket", "the session ticket is not valid");
    const int64_t now = NowMs();
    // Idle time runs from lastSeen and total age from createdAt, so steady use does not carry a
    // ticket past its lifetime.
    if (now - s->lastSeen > limits_.ticketIdleMs || now - s->createdAt > limits_.ticketLifetimeMs)
        throw ApiError(401, "expired_ticket", "the session ticket has expired (log in again)");
    // With the default two-hour idle limit this is min(60 s, 30 min) = 60 s; with a limit of 2
    // minutes it is 30 s. The quarter makes sure a ticket in regular use is marked well before it
    // would go idle. The stored lastSeen can therefore lag behind the real last use by that
    // interval.
    if (now - s->lastSeen > std::min(kTouchEveryMs, limits_.ticketIdleMs / 4)) store_->TouchSession(hash, now);
    return s->playerId;
}

void Service::RequireOwner(const std::string& ticketPlayer, const std::string& playerId) {
    if (ticketPlayer != playerId) throw ApiError(403, "not_your_player", "this ticket belongs to another player");
}

std::optional<TitleDataRow> Service::TitleData() { return store_->GetTitleData(); }

std::optional<PlayerDataRow> Service::PlayerData(const std::string& playerId) {
    return store_->GetPlayerData(playerId);
}

int64_t Service::WritePlayerData(const std::string& playerId, int64_t replacesRevision, const std::string& text) {
    if (replacesRevision < 0) throw ApiError(400, "bad_revision", "the revision must be 0 or more");
    // The size is tested first, so oversized text is never parsed.
    if (text.size() > limits_.maxPlayerDataBytes)
        throw ApiError(413, "data_too_large",
                       "the player data is larger than " + std::to_string(limits_.maxPlayerDataBytes) + " bytes");
    std::string why;
    if (!player_data_text::IsPlayerData(text, why))
        throw ApiError(400, "not_player_data", "GDT is not player data: " + why);
    const WriteRow w = store_->WritePlayerData(playerId, replacesRevision, text, NowMs(), limits_.keepRevisions);
    // The revision has two meanings: after a refused write it is the current one, which the client
    // gets to know through the exception; after a successful write it is the new one.
    if (!w.written) throw StaleRevision(w.revision);
    return w.revision;
}

std::string Service::SetDisplayName(const std::string& playerId, const std::string& name) {
    const long n = PrintableLength(name);
    // The test for n < 1 catches both empty and invalid text, and must come before the cast, which
    // would turn -1 into a huge number. The limit counts code points, so 32 characters of three
    // bytes each (96 bytes) pass.
    if (n < 1 || static_cast<size_t>(n) > limits_.maxDisplayNameLength)
        throw ApiError(400, "bad_display_name",
                       "a display name has 1 to " + std::to_string(limits_.maxDisplayNameLength) +
                           " printable characters");
    store_->SetDisplayName(playerId, name);
    return name;
}

void Service::SetAvatarUrl(const std::string& playerId, const std::string& url) {
    // An empty address passes, since its length is 0. The limit counts bytes here, unlike that of
    // display names.
    if (url.size() > limits_.maxAvatarUrlLength || PrintableLength(url) < 0)
        throw ApiError(400, "bad_avatar_url",
                       "an avatar address has at most " + std::to_string(limits_.maxAvatarUrlLength) +
                           " printable bytes");
    store_->SetAvatarUrl(playerId, url);
}

// Parses, checks and reads the text before the store sees it, so a configuration that fails at any
// stage leaves the installed one in place.
void Service::InstallConfig(const std::string& configText, int ver) {
    if (ver < 1) throw ApiError(400, "bad_version", "the configuration version must be 1 or more");
    datajson::Json j;
    try {
        j = datajson::Json::parse(configText);
    } catch (const datajson::Json::exception& e) {
        throw ApiError(400, "bad_config", std::string("the configuration is not JSON: ") + e.what());
    }
    const auto problems = datajson::CheckGameConfigs(j);
    if (!problems.empty())
        throw ApiError(400, "bad_config", "the configuration would break the game:\n" + datajson::FormatProblems(problems));
    // The result is thrown away: the read is done only to find text that passes the check but
    // makes the reader throw.
    try {
        (void)datajson::ReadGameConfigs(j);
    } catch (const std::exception& e) {
        throw ApiError(400, "bad_config", std::string("the configuration cannot be read: ") + e.what());
    }
    // The store decides whether the version is high enough. The version fetched afterwards serves
    // only the message, with 0 standing for no configuration.
    if (!store_->InstallTitleData(ver, configText, NowMs())) {
        const auto cur = store_->GetTitleData();
        throw ApiError(409, "old_version",
                       "version " + std::to_string(ver) + " is not above the installed version " +
                           std::to_string(cur ? cur->ver : 0));
    }
}

int64_t Service::AddEvents(const std::string& playerId, const std::vector<EventRow>& events) {
    if (events.empty()) throw ApiError(400, "bad_request", "\"events\" must hold at least one event");
    if (events.size() > limits_.maxEventsPerCall)
        throw ApiError(400, "too_many_events", "at most " + std::to_string(limits_.maxEventsPerCall) + " events a call");
    // Invalid text gives -1 and fails even where empty text is allowed, because the lower bound is
    // then 0.
    auto printable = [&](const std::string& text, bool mayBeEmpty) {
        const long n = PrintableLength(text);
        return n >= (mayBeEmpty ? 0 : 1) && text.size() <= limits_.maxEventNameLength;
    };
    // Every event is checked before the store is called, so one malformed event refuses the whole
    // batch.
    for (const EventRow& e : events) {
        if (!printable(e.name, false)) throw ApiError(400, "bad_event", "an event name must be printable text of 1 to 64 bytes");
        if (!printable(e.session, false)) throw ApiError(400, "bad_event", "an event's session must be printable text of 1 to 64 bytes");
        if (!printable(e.ver, true)) throw ApiError(400, "bad_event", "an event's version must be printable text of at most 64 bytes");
        if (e.seq <= 0) throw ApiError(400, "bad_event", "an event's number must be above 0");
    }
    // The count can be lower than the batch size, as events already kept are not counted again.
    return store_->AppendEvents(playerId, events, NowMs());
}

}  // namespace backend
