#pragma once

namespace quarno {

// Tells whether the machine's links or addresses may have changed since it was last
// asked: a netlink socket that joined the kernel's link and address change groups.
// Readings that rarely change are kept while it stays quiet.
class RouteChangeWatch {
public:
    RouteChangeWatch();
    ~RouteChangeWatch();
    RouteChangeWatch(const RouteChangeWatch&) = delete;
    RouteChangeWatch& operator=(const RouteChangeWatch&) = delete;

    // False when the kernel would not let it listen: then every reading is taken afresh.
    bool valid() const { return fd_ >= 0; }

    // Reads every notice that came meanwhile; true when there was one, when notices were
    // lost (the socket's buffer ran over) or when it cannot listen.
    bool changed();

private:
    int fd_ = -1;
};

} // namespace quarno
