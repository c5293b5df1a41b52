// Everything that the server sends arrives here, and goes to the handler of exactly its type.
#pragma once

#include <functional>
#include <map>

#include "platform/json/record_registry.h"
#include "protocol/envelope.h"

namespace pelmix {

class ClientCode;

class ReceiveDispatcher {
public:
    explicit ReceiveDispatcher(ClientCode& client);

    RecordRegistry& Records() { return _records; }
    /// One payload from the transport. What cannot be read is logged and dropped.
    void OnDataBroadcast(std::string_view payload);
    void OnDataServer(const AnyRecord& record);

private:
    struct Row {
        std::function<void(const AnyRecord&)> Handle;
        bool BeforeLogin = false;
    };

    template <class Record>
    void Add(auto handler, bool beforeLogin = false);
    void AddLoginRows();
    void AddPeopleRows();
    void AddRoomRows();

    ClientCode& _client;
    RecordRegistry _records;
    EnvelopeReader _reader{_records};
    std::map<const ValueType*, Row> _table;
};

}  // namespace pelmix
