/*
 * Holds one user's live connection, with his profile split in two: the fields that rooms read stay
 * as plain members, and the rest is one packed byte string. `Pack` and `Unpack` run the same
 * `PackedFields` walk, through `Packer` or `Unpacker`, so the bytes are read back in the order
 * they were written. The bytes carry no field names, so that shared order alone gives them
 * meaning. `_mutex` guards the profile, the friends and the level time.
 */
#include "server/connections/connection.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace pelmix {
namespace {

// The rest of a profile, packed: each number as seven bits a byte, texts and lists after their lengths, a null text
// as length 0 and any other with its length plus one.
class Packer {
public:
    explicit Packer(std::string& out) : _out(out) {}

    void Number(int64_t number) {
        // Zigzag puts the sign in the lowest bit, so small negatives stay short: -1 becomes 1, 1
        // becomes 2 and 64 becomes 128. The loop sends the low seven bits first and sets the top
        // bit while more follow, so 64 goes out as 0x80, 0x01.
        auto bits = (static_cast<uint64_t>(number) << 1) ^ static_cast<uint64_t>(number >> 63);
        for (; bits >= 0x80; bits >>= 7) _out.push_back(static_cast<char>(bits | 0x80));
        _out.push_back(static_cast<char>(bits));
    }
    void Time(DateTime time) {
        Number(time.Ticks());
        Number(static_cast<int64_t>(time.Kind()));
    }
    void String(std::string_view text) {
        Number(static_cast<int64_t>(text.size()));
        _out.append(text);
    }
    void Nullable(const Text& text) {
        Number(text.IsNull() ? 0 : static_cast<int64_t>(text.size()) + 1);
        _out.append(text);
    }
    void List(const std::vector<std::string>& texts) {
        Number(static_cast<int64_t>(texts.size()));
        for (const std::string& text : texts) String(text);
    }
    // One field of the record, as `PackedFields` visits it.
    template <class Value>
        requires std::is_arithmetic_v<Value> || std::is_enum_v<Value>
    void Field(const Value& value) {
        Number(static_cast<int64_t>(value));
    }
    void Field(const DateTime& time) { Time(time); }
    void Field(const Text& text) { Nullable(text); }
    void Field(const std::vector<std::string>& texts) { List(texts); }

private:
    std::string& _out;
};

// Reads what `Packer` wrote, through matching overloads. It only views the bytes, so the packed
// string must stay unchanged while this is in use.
class Unpacker {
public:
    explicit Unpacker(std::string_view in) : _in(in) {}

    int64_t Number() {
        uint64_t bits = 0;
        for (int shift = 0;; shift += 7) {
            // `at` throws past the end of the view. For 0x80, 0x01 the bits add up to 0 + (1 << 7)
            // = 128, which the return turns back into 64.
            const auto byte = static_cast<uint8_t>(_in.at(_at++));
            bits |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if (byte < 0x80) break;
        }
        return static_cast<int64_t>(bits >> 1) ^ -static_cast<int64_t>(bits & 1);
    }
    template <class Integer>
    Integer As() {
        return static_cast<Integer>(Number());
    }
    DateTime Time() {
        // Read in a statement of its own: the order in which arguments are evaluated is
        // unspecified, and the ticks come before the kind in the bytes.
        const int64_t ticks = Number();
        return DateTime::FromTicks(ticks, As<DateTimeKind>());
    }
    std::string String() { return std::string(Bytes(As<std::size_t>())); }
    Text Nullable() {
        const auto size = As<std::size_t>();
        // A stored 0 is null, 1 is an empty text and 4 is a text of three bytes.
        return size == 0 ? Text() : Text(Bytes(size - 1));
    }
    std::vector<std::string> List() {
        std::vector<std::string> texts(As<std::size_t>());
        for (std::string& text : texts) text = String();
        return texts;
    }
    template <class Value>
        requires std::is_arithmetic_v<Value> || std::is_enum_v<Value>
    void Field(Value& value) {
        if constexpr (std::is_same_v<Value, bool>) {
            value = Number() != 0;
        } else {
            value = As<Value>();
        }
    }
    void Field(DateTime& time) { time = Time(); }
    void Field(Text& text) { text = Nullable(); }
    void Field(std::vector<std::string>& texts) { texts = List(); }

private:
    std::string_view Bytes(std::size_t size) {
        const std::string_view bytes = _in.substr(_at, size);
        _at += size;
        return bytes;
    }

    std::string_view _in;
    std::size_t _at = 0;
};

// The packed fields of a profile, in their order, for packing and unpacking alike: a field that the record gains is
// added here.
template <class Io, class Profile>
void PackedFields(Io& io, Profile& profile) {
    // The account type, name, levels and medals are absent because they live in members of their
    // own.
    io.Field(profile.OpenCommentAndLike);
    io.Field(profile.Email);
    io.Field(profile.MyInviteID);
    io.Field(profile.MsgID);
    io.Field(profile.Type);
    io.Field(profile.ClanID);
    io.Field(profile.UserId);
    io.Field(profile.Status);
    io.Field(profile.AvatarUrl);
    io.Field(profile.LastJoin);
    io.Field(profile.ServerCurrentTime);
    io.Field(profile.ExsitGame);
    io.Field(profile.GameCount);
    io.Field(profile.NumberADDok);
    io.Field(profile.FavoritesGame);
    io.Field(profile.AdderList);
    io.Field(profile.Myinvite);
    io.Field(profile.BlockedList);
}

}  // namespace

conection::conection(PeerPtr peer, const Net_Profile& profile, std::vector<std::string> friends, std::string version,
                     DateTime accountCreateTime, DateTime now)
    : userid(profile.UserId),
      nc(std::move(peer)),
      Version(std::move(version)),
      AccountCreateTime(accountCreateTime),
      _friends(std::move(friends)),
      _lastSetLevel(now) {
    Pack(profile);
}

void conection::Pack(Net_Profile profile) {
    _accountType = std::exchange(profile.accountType, {});
    _name = std::exchange(profile.Name, {});
    _levels = std::exchange(profile.Sath, {});
    _medals = std::exchange(profile.Medal, {});
    _levels.shrink_to_fit();
    _medals.shrink_to_fit();
    // `Packer` appends, so the previous profile's bytes would otherwise stay in front and be
    // unpacked in place of the new ones.
    _rest.clear();
    Packer packer(_rest);
    PackedFields(packer, std::as_const(profile));
    _rest.shrink_to_fit();
}

Net_Profile conection::Unpack() const {
    Unpacker unpacker(_rest);
    // A profile field that is neither one of these four nor in `PackedFields` comes back with its
    // default value, so the next `ChangeProfile` loses it.
    Net_Profile profile{.accountType = _accountType, .Name = _name, .Sath = _levels, .Medal = _medals};
    PackedFields(unpacker, profile);
    return profile;
}

std::shared_ptr<const Net_Profile> conection::Profile() const {
    std::lock_guard lock(_mutex);
    return std::make_shared<const Net_Profile>(Unpack());
}

Net_Profile conection::RoomProfile() const {
    std::lock_guard lock(_mutex);
    return {.accountType = _accountType, .Name = _name, .UserId = userid, .Sath = _levels, .Medal = _medals};
}

AccountType conection::Account() const {
    std::lock_guard lock(_mutex);
    return _accountType;
}

Text conection::Name() const {
    std::lock_guard lock(_mutex);
    return _name;
}

void conection::ChangeProfile(const std::function<void(Net_Profile&)>& change) {
    std::lock_guard lock(_mutex);
    // The lock is held while `change` runs, and the mutex is not recursive. If `change` throws,
    // `Pack` is not reached and the old profile stands.
    Net_Profile changed = Unpack();
    change(changed);
    Pack(std::move(changed));
}

void conection::ChangeNameAndLevels(const std::function<void(Text& name, std::vector<int>& levels)>& change) {
    std::lock_guard lock(_mutex);
    // Works on the members in place, so whatever `change` altered before a throw stays.
    change(_name, _levels);
}

std::vector<std::string> conection::FriendList() const {
    std::lock_guard lock(_mutex);
    return _friends;
}

std::size_t conection::FriendCount() const {
    std::lock_guard lock(_mutex);
    return _friends.size();
}

void conection::AddFriend(std::string_view userId) {
    std::lock_guard lock(_mutex);
    // A friend who is already listed is not added again.
    if (std::ranges::find(_friends, userId) == _friends.end()) {
        _friends.emplace_back(userId);
    }
}

void conection::RemoveFriend(std::string_view userId) {
    std::lock_guard lock(_mutex);
    std::erase(_friends, userId);
}

DateTime conection::LastSetLevel() const {
    std::lock_guard lock(_mutex);
    return _lastSetLevel;
}

void conection::SetLastSetLevel(DateTime time) {
    std::lock_guard lock(_mutex);
    _lastSetLevel = time;
}

}  // namespace pelmix
