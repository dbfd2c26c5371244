#pragma once
#include <string>

#include "game/persistence/nrbf/Graph.h"

namespace testing_support {

// The assembly the Mono harness (tools/mono/NrbfHarness.cs) is built as.
inline const std::string kHarnessAssembly = "NrbfHarness, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The harness's sample graph, built on our side with the same classes and
// values: every container kind the save uses, a shared item, two cycles, a
// null string and a null list.
game::nrbf::Graph BuildMonoSample();

// What CanonicalJson prints for that sample (and the harness's dump).
extern const char* const kMonoSampleJson;

}  // namespace testing_support
