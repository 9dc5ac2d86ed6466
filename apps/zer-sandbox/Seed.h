#pragma once
// Seeds of an empty database, made the way a user and the operators would make
// the data: registrations, purchases and uploads through the wire operations,
// and the clock, draws, chase plans and bookings through the sandbox's own
// endpoints. The seeds thereby prove those operations.

#include <string>

namespace zer::sandbox {

class Service;

// --seed demo: 120 days up to the service's time: draws with prizes, chase
// plans in every state, statements of every kind, football periods drawn and
// not, and a current issue with projects in every state of the hall.
bool SeedDemo(Service& service, std::string& error);

// --seed hall10k: 10,000 projects in the current issue.
bool SeedHall(Service& service, std::string& error);

}  // namespace zer::sandbox
