/*
 * Maps reference numbers to shared client and port objects under a single mutex. The find methods
 * hand out shared pointers, so an object taken out of the table lives on until its last user lets
 * go. The take methods only remove entries; marking a port disposed and closing its devices is
 * left to the caller.
 */
#pragma once

#include "platform/midi/MidiBackend.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform
{
// The clients and ports a back end hands out, by reference number. Port has the fields client,
// isInput and read; the back end keeps whatever else it needs in Client and Port.
template <class Client, class Port>
class MidiPortTable
{
public:
    // Clients and ports draw from one counter that starts at 1, so 0 stays free for "none": the
    // first client gets 1, its two ports 2 and 3, the next client 4.
    MidiClientRef addClient (std::shared_ptr<Client> client)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        const auto ref = nextRef++;
        clients[ref] = std::move (client);
        return ref;
    }

    // Removes the client and its ports, which it hands back; nullptr for an unknown client.
    std::shared_ptr<Client> takeClient (MidiClientRef ref, std::vector<std::shared_ptr<Port>>& itsPorts)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        const auto found = clients.find (ref);
        if (found == clients.end())
            return nullptr;
        auto client = found->second;
        clients.erase (found);
        // Done under the same lock as the client's removal, so no port can be added for it in
        // between.
        for (auto it = ports.begin(); it != ports.end();)
        {
            if (it->second->client == ref)
            {
                itsPorts.push_back (it->second);
                it = ports.erase (it);
            }
            else
            {
                ++it;
            }
        }
        return client;
    }

    // 0 when the client does not exist.
    MidiPortRef addPort (MidiClientRef client, bool isInput, MidiReadCallback read)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Checked under the lock that also covers the insertion, so a port cannot be left behind
        // by a takeClient running at the same time.
        if (clients.count (client) == 0)
            return 0;
        auto port = std::make_shared<Port>();
        port->client = client;
        port->isInput = isInput;
        port->read = std::move (read);
        const auto ref = nextRef++;
        ports[ref] = std::move (port);
        return ref;
    }

    std::shared_ptr<Port> findPort (MidiPortRef ref) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        const auto found = ports.find (ref);
        return found != ports.end() ? found->second : nullptr;
    }

    std::shared_ptr<Port> takePort (MidiPortRef ref)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        const auto found = ports.find (ref);
        if (found == ports.end())
            return nullptr;
        auto port = found->second;
        ports.erase (found);
        return port;
    }

    // A snapshot: the caller can lock or call the clients without holding the table's mutex, but
    // some may have been disposed meanwhile.
    std::vector<std::shared_ptr<Client>> getClients() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        std::vector<std::shared_ptr<Client>> result;
        for (const auto& entry : clients)
            result.push_back (entry.second);
        return result;
    }

    std::vector<std::shared_ptr<Port>> getPorts() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        std::vector<std::shared_ptr<Port>> result;
        for (const auto& entry : ports)
            result.push_back (entry.second);
        return result;
    }

    // Empties the port map only; the clients stay registered.
    std::vector<std::shared_ptr<Port>> takeAllPorts()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        std::vector<std::shared_ptr<Port>> result;
        for (const auto& entry : ports)
            result.push_back (entry.second);
        ports.clear();
        return result;
    }

    int getNumberOfClients() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return (int) clients.size();
    }

private:
    // Guards the maps and the counter, not the fields inside a Client or Port.
    mutable std::mutex mutex;
    std::uint32_t nextRef = 1;
    std::map<MidiClientRef, std::shared_ptr<Client>> clients;
    std::map<MidiPortRef, std::shared_ptr<Port>> ports;
};
} // namespace platform
