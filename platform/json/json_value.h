// JSON of no fixed shape, with its reading and writing. Where the shape is known, a record is the better tool.
#pragma once

#include "platform/json/json.h"
#include "platform/json/tree.h"
