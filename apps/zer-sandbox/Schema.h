#pragma once
// The tables of the service. Money columns hold whole fen, share prices whole li.

namespace zer::sandbox {

class Db;

// Creates whatever is missing; an existing database keeps its data.
void CreateSchema(Db& db);

}  // namespace zer::sandbox
