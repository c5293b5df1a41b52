// Makes the records of the app protocol readable by their type tags.
#pragma once

namespace pelmix {

class RecordRegistry;

// Adds every record of this folder. Games and features add their own.
void RegisterProtocolRecords(RecordRegistry& registry);

}  // namespace pelmix
