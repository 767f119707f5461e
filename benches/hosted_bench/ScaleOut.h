#pragma once
// Three starlume-server processes on one PostgreSQL store (a throwaway durable cluster of this
// machine's PostgreSQL) against one server on its own SQLite store, in the same run:
// write-to-subscriber latency with the subscribers spread over the servers and the writes sent
// to one of them (so most subscribers hear them from another server), for 100, 1,000 and 10,000
// subscribers, and durable writes a second with 20 writers spread over the servers.
// Goals: cross-server p99 under 20 ms at 1,000 subscribers; the three servers together at
// least twice the writes a second of the one SQLite server. One server holds at most 4,096
// connections, so 10,000 subscribers are measured on the three servers only.
namespace starlume::bench {

// Prints the figures of the scale-out cases with their ratios.
void PrintScaleOutComparison();

} // namespace starlume::bench
