#pragma once
// --seed demo: accounts, issues, projects in every hall state, chase plans and
// statements. The projects are made through the service's own operations, so
// the demo data obeys the same rules as anything a client does.

#include <string>

namespace zer::sandbox {

class Service;

// Fills an empty database; false with a message when it is not empty or a step
// fails.
bool SeedDemo(Service& service, std::string& error);

}  // namespace zer::sandbox
