/*
 * Reads a socket listing line by line and sums the byte counters per process. parseLine cuts the
 * owner list out of a line, has ownersInOrder or else singleOwner read it, and takes the counters
 * from the text behind it; parse then adds them to the row of each owner. Names are free text that
 * may contain quotes and brackets, so owners are recognised by the pid and descriptor that follow
 * a name. Until rows are built, names are views into the listing, which must stay alive.
 * confirmedByName is the second step, matching rows against current process names.
 */
#include "QuarnoTirelCore/Platform/Linux/SocketStatisticsParser.h"

#include "QuarnoFoundation/NumericCast.h"
#include "QuarnoFoundation/Utf8.h"
#include "QuarnoTirelCore/TextFields.h"

#include <algorithm>
#include <map>
#include <set>

namespace quarno::SocketStatisticsParser {

namespace {

struct Owner {
    std::string_view name;
    std::int32_t pid = 0;
};

// Empty text is refused, and so are signs, which keeps "-1" from being read as a pid.
bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// At `at` stands `",pid=N,fd=M)`: gives N and the position after ")", else absent.
std::optional<std::pair<std::int32_t, std::size_t>> anchorAt(std::string_view list, std::size_t at) {
    constexpr std::string_view pidKey = "\",pid=", fdKey = ",fd=";
    if (list.substr(at, pidKey.size()) != pidKey) return std::nullopt;
    const std::size_t pidStart = at + pidKey.size();
    const std::size_t fdAt = list.find(fdKey, pidStart);
    if (fdAt == std::string_view::npos) return std::nullopt;
    const std::string_view pidText = list.substr(pidStart, fdAt - pidStart);
    const std::size_t fdStart = fdAt + fdKey.size();
    const std::size_t close = list.find(')', fdStart);
    if (close == std::string_view::npos || !isDigits(pidText) || !isDigits(list.substr(fdStart, close - fdStart)))
        return std::nullopt;
    const auto pid = TextFields::signedDecimal32(pidText);
    if (!pid) return std::nullopt;
    // In `("a",pid=1,fd=3)` the quote at 3 gives pid 1 and position 16, just past the bracket.
    return std::pair{*pid, close + 1};
}

// `("a",pid=1,fd=3),("b",pid=2,fd=4)`, each owner ending at its first anchor that is
// followed by `,(` or the end.
std::optional<std::vector<Owner>> ownersInOrder(std::string_view list) {
    std::vector<Owner> owners;
    std::size_t position = 0;
    while (position < list.size()) {
        if (list.substr(position, 2) != "(\"") return std::nullopt;
        const std::size_t nameStart = position + 2;
        std::optional<std::size_t> next;
        // Quotes are tried from left to right, so one inside a name is passed over unless a
        // complete anchor and a proper continuation follow it.
        for (std::size_t quote = list.find('"', nameStart); quote != std::string_view::npos;
             quote = list.find('"', quote + 1)) {
            const auto anchor = anchorAt(list, quote);
            if (!anchor) continue;
            const std::size_t after = anchor->second;
            if (after != list.size() && list.substr(after, 2) != ",(") continue;
            owners.push_back({list.substr(nameStart, quote - nameStart), anchor->first});
            // Steps over the comma only, so the next round starts at the opening bracket: with the
            // first owner ending at 16, it starts at 17.
            next = after == list.size() ? after : after + 1;
            break;
        }
        if (!next) return std::nullopt;
        position = *next;
    }
    return owners;
}

// The whole list as one owner whose name runs to the last anchor.
std::optional<Owner> singleOwner(std::string_view list) {
    if (!list.starts_with("(\"")) return std::nullopt;
    // Goes backwards and stops before the opening quote at 1. In
    // `("a",pid=1,fd=2),(b",pid=7,fd=3)` the ordered reading fails at `(b`; here the last quote
    // gives pid 7 and the name `a",pid=1,fd=2),(b`.
    for (std::size_t quote = list.rfind('"'); quote != std::string_view::npos && quote >= 2;
         quote = quote == 0 ? std::string_view::npos : list.rfind('"', quote - 1)) {
        const auto anchor = anchorAt(list, quote);
        if (anchor && anchor->second == list.size()) return Owner{list.substr(2, quote - 2), anchor->first};
    }
    return std::nullopt;
}

struct Socket {
    std::vector<Owner> owners;
    NetworkCounters counters;
};

std::optional<Socket> parseLine(std::string_view line) {
    constexpr std::string_view usersKey = "users:(";
    const std::size_t users = line.find(usersKey);
    // The last "))" is taken because a name may contain the same characters.
    const std::size_t end = line.rfind("))");
    if (users == std::string_view::npos || end == std::string_view::npos || end < users + usersKey.size())
        return std::nullopt;
    const std::size_t listStart = users + usersKey.size();
    // Keeps the last owner's bracket and drops the list's own: `users:(("a",pid=1,fd=3))` gives
    // `("a",pid=1,fd=3)`.
    const std::string_view list = line.substr(listStart, end + 1 - listStart);

    Socket socket;
    if (auto owners = ownersInOrder(list))
        socket.owners = std::move(*owners);
    else if (auto owner = singleOwner(list))
        socket.owners.push_back(*owner);
    else
        return std::nullopt;

    // Counters stand after the owner list, where no name can reach.
    std::string_view info = line.substr(end + 2);
    while (!info.empty()) {
        const std::size_t blank = info.find_first_of(" \t");
        const std::string_view token = info.substr(0, blank);
        // Blanks in a row yield empty tokens, which match neither key.
        info = blank == std::string_view::npos ? std::string_view{} : info.substr(blank + 1);
        for (auto [key, field] : {std::pair{std::string_view("bytes_received:"), &NetworkCounters::received},
                                  std::pair{std::string_view("bytes_sent:"), &NetworkCounters::sent}}) {
            if (!token.starts_with(key)) continue;
            const auto value = TextFields::unsignedDecimal(token.substr(key.size()));
            // One unreadable counter rejects the whole line, so a socket is not added with half
            // its traffic.
            if (!value) return std::nullopt;
            socket.counters.*field = *value;
        }
    }
    return socket;
}

} // namespace

std::optional<std::vector<ProcessNetworkCounter>> parse(std::string_view output) {
    std::vector<ProcessNetworkCounter> rows;
    // Holds positions in rows rather than pointers, since rows may move its elements as it grows.
    std::map<std::pair<std::int32_t, std::string_view>, std::size_t> rowOf;
    bool anyLine = false;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t newline = output.find('\n', start);
        if (newline == std::string_view::npos) newline = output.size();
        const std::string_view line = output.substr(start, newline - start);
        start = newline + 1;
        if (TextFields::trimmed(line).empty()) continue;
        // Set before the line is parsed: a listing with only unusable lines gives an empty result,
        // not an absent one.
        anyLine = true;

        const auto socket = parseLine(line);
        if (!socket) continue;
        std::set<std::pair<std::int32_t, std::string_view>> counted;
        for (const Owner& owner : socket->owners) {
            const std::pair key{owner.pid, owner.name};
            // A process holding one socket as descriptors 3 and 4 is counted once. Two processes
            // sharing a socket are each given its full counters.
            if (owner.pid <= 0 || !counted.insert(key).second) continue;
            auto [found, added] = rowOf.try_emplace(key, rows.size());
            if (added) rows.push_back(ProcessNetworkCounter{owner.pid, std::string(owner.name), {}});
            NetworkCounters& total = rows[found->second].counters;
            total.received = saturatingAdd(total.received, socket->counters.received);
            total.sent = saturatingAdd(total.sent, socket->counters.sent);
        }
    }
    if (!anyLine) return std::nullopt;
    return rows;
}

std::vector<ProcessNetworkCounter>
confirmedByName(const std::vector<ProcessNetworkCounter>& rows,
                const std::function<std::optional<std::string>(std::int32_t pid)>& currentName) {
    std::vector<ProcessNetworkCounter> confirmed;
    std::set<std::int32_t> pids;
    for (const ProcessNetworkCounter& row : rows) {
        // Once a pid is confirmed its other rows are skipped without asking for the name again.
        if (pids.count(row.pid)) continue;
        const auto name = currentName(row.pid);
        // A kernel name `a)b` is compared as `a`. Without a bracket find gives npos, and substr
        // then keeps the whole name.
        if (!name || std::string_view(*name).substr(0, name->find(')')) != row.name) continue;
        pids.insert(row.pid);
        // The name is repaired only after the comparison, which needs the raw bytes on both sides.
        confirmed.push_back(ProcessNetworkCounter{row.pid, Utf8::repaired(*name), row.counters});
    }
    return confirmed;
}

} // namespace quarno::SocketStatisticsParser
