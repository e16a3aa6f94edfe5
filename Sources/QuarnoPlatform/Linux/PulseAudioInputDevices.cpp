/*
 * Follows a PulseAudio server's sources on libpulse's thread and serves reads from a copy on the
 * owner's thread. A timer beat drives the connection through idle, connecting and ready; once
 * ready, it subscribes to changes, asks for the server info and lists the sources. Replies and
 * events update entries_ and defaultName_, and publish() turns them into a State queued to
 * apply(), which stores it and emits changed(). Reads look only at that stored state, while
 * setMute() goes the other way, under the loop's lock. A lost connection clears what was gathered,
 * and the beat starts over.
 */
#include "QuarnoPlatform/Linux/PulseAudioInputDevices.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

namespace quarno {

namespace {

// One beat of the connection's clock. A reconnect is tried every second beat, a handshake
// may take three, and a probe unanswered after two means the server has stalled.
constexpr pa_usec_t beatLength = 500 * PA_USEC_PER_MSEC;
constexpr int beatsBetweenAttempts = 2;
constexpr int beatsForHandshake = 3;
constexpr int beatsForProbeReply = 2;
constexpr int beatsBetweenProbes = 2;

} // namespace

// Everything below runs on libpulse's thread, under its lock, except the constructor,
// the destructor (with the thread stopped) and setMute (which takes the lock).
class PulseAudioInputDevices::Connection {
public:
    // The timer and the first connection are set up before the thread starts, so no lock is needed
    // here. If the loop cannot be made or started, loop_ is null: setMute() then returns false,
    // the destructor has nothing to do and the owner stays unconnected.
    Connection(PulseAudioInputDevices* owner, std::optional<QByteArray> server)
        : owner_(owner), server_(std::move(server)), appName_(QCoreApplication::applicationName().toUtf8()),
          loop_(pa_threaded_mainloop_new()) {
        if (appName_.isEmpty()) appName_ = "quarno";
        if (!loop_) return;
        pa_threaded_mainloop_set_name(loop_, "quarno-pulse");
        api_ = pa_threaded_mainloop_get_api(loop_);
        timeval when{};
        pa_timeval_add(pa_gettimeofday(&when), beatLength);
        tick_ = api_->time_new(api_, &when, &Connection::onTick, this);
        connect();
        if (pa_threaded_mainloop_start(loop_) < 0) {
            releaseContext();
            api_->time_free(tick_);
            pa_threaded_mainloop_free(loop_);
            loop_ = nullptr;
        }
    }

    ~Connection() {
        if (!loop_) return;
        // Stopping waits for the thread to end, so no callback can run while the members are taken
        // apart. The lock must not be held here, and the contexts and the timer must go before the
        // loop whose api_ they use.
        pa_threaded_mainloop_stop(loop_);
        releaseContext();
        if (retired_) pa_context_unref(retired_);
        api_->time_free(tick_);
        pa_threaded_mainloop_free(loop_);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // True means only that the request was handed to libpulse. The new mute value reaches the
    // owner later, through the server's change event and publish().
    bool setMute(DeviceId device, bool muted) {
        if (!loop_) return false;
        pa_threaded_mainloop_lock(loop_);
        bool handed = false;
        if (context_ && phase_ == Phase::ready) {
            if (pa_operation* op = pa_context_set_source_mute_by_index(context_, device, muted ? 1 : 0,
                                                                       &Connection::onMuteSet, this)) {
                // Dropping the reference does not cancel the operation; onMuteSet still gets the
                // answer.
                pa_operation_unref(op);
                handed = true;
            }
        }
        pa_threaded_mainloop_unlock(loop_);
        return handed;
    }

private:
    enum class Phase { idle, connecting, ready };

    struct Entry {
        QByteArray name;
        QString description;
        std::uint32_t mute = 0;
        bool monitor = false;
    };

    void connect() {
        context_ = pa_context_new(api_, appName_.constData());
        // phase_ stays idle here, so a later beat tries again.
        if (!context_) return;
        // context_, the callback and phase_ are set before connecting, because libpulse may report
        // a state from inside pa_context_connect, and onState ignores a context other than
        // context_.
        pa_context_set_state_callback(context_, &Connection::onState, this);
        phase_ = Phase::connecting;
        beats_ = 0;
        if (pa_context_connect(context_, server_ ? server_->constData() : nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            lose();
    }

    // Ends the current connection; the context is freed on the next beat, outside its own callbacks.
    void lose() {
        if (context_) {
            if (retired_) pa_context_unref(retired_);
            // The callbacks come off before the disconnect, which would otherwise report the
            // terminated state to onState and enter lose() a second time.
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_set_subscribe_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            retired_ = context_;
            context_ = nullptr;
        }
        // The phase must leave ready before publish() runs, or publish() would take the emptied
        // fields for a first picture still being read and post nothing.
        phase_ = Phase::idle;
        beats_ = 0;
        probeOutstanding_ = false;
        entries_.clear();
        defaultName_.clear();
        listed_ = false;
        serverKnown_ = false;
        publish();
    }

    void releaseContext() {
        if (!context_) return;
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_set_subscribe_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }

    void becameReady() {
        phase_ = Phase::ready;
        beats_ = 0;
        // Subscribing comes before reading, so a change made while the lists are on their way
        // still arrives as an event.
        pa_context_set_subscribe_callback(context_, &Connection::onEvent, this);
        run(pa_context_subscribe(context_,
                                 pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER),
                                 nullptr, nullptr));
        askServer();
        // Either request above may fail and call lose(), which sets context_ to null.
        if (context_) run(pa_context_get_source_info_list(context_, &Connection::onSourceList, this));
    }

    // Serves two ends: it reads the name of the default source, and its answer shows that the
    // server is still alive. beat() counts probeAge_ up until onServerInfo clears
    // probeOutstanding_.
    void askServer() {
        if (!context_) return;
        probeOutstanding_ = true;
        probeAge_ = 0;
        run(pa_context_get_server_info(context_, &Connection::onServerInfo, this));
    }

    // A request that could not even be sent means the connection is broken.
    void run(pa_operation* op) {
        if (op) pa_operation_unref(op);
        else lose();
    }

    void record(const pa_source_info& info) {
        Entry& entry = entries_[info.index];
        entry.name = info.name ? QByteArray(info.name) : QByteArray();
        entry.description = info.description ? QString::fromUtf8(info.description) : QString();
        // A negative mute value is stored as 2, which keeps it apart from 0 and 1.
        entry.mute = info.mute < 0 ? 2u : std::uint32_t(info.mute);
        entry.monitor = info.monitor_of_sink != PA_INVALID_INDEX;
    }

    // Builds the whole state anew each time and posts it only if it differs from the last one
    // posted, so repeated failed attempts to connect stay silent. It needs both the source list
    // and the server info, in whichever order they arrive.
    void publish() {
        State state;
        state.connected = phase_ == Phase::ready && listed_ && serverKnown_;
        if (state.connected) {
            for (const auto& [index, entry] : entries_) {
                if (entry.monitor) continue;
                state.sources.emplace(index, Source{entry.description, entry.mute});
                // The default is matched by name on each call, so a default whose entry is not
                // recorded yet gets its index once that entry arrives. If the default is a
                // monitor, the line above skips it and defaultSource stays empty.
                if (!defaultName_.isEmpty() && entry.name == defaultName_) state.defaultSource = index;
            }
        } else if (phase_ == Phase::ready) {
            return; // still reading the first picture
        }
        if (published_ && *published_ == state) return;
        published_ = state;
        PulseAudioInputDevices* owner = owner_;
        // The state is copied into the queued call, so the two threads share no data through it.
        QMetaObject::invokeMethod(
            owner, [owner, state] { owner->apply(state); }, Qt::QueuedConnection);
    }

    void beat() {
        if (retired_) {
            pa_context_unref(retired_);
            retired_ = nullptr;
        }
        ++beats_;
        switch (phase_) {
        case Phase::idle:
            if (beats_ >= beatsBetweenAttempts) connect();
            break;
        case Phase::connecting:
            if (beats_ >= beatsForHandshake) lose();
            break;
        case Phase::ready:
            // With a probe sent at beat 0 and answered at once, beat 2 sends the next one. Left
            // unanswered, probeAge_ is 1 at beat 1 and 2 at beat 2, and the connection is dropped
            // after about a second.
            if (probeOutstanding_) {
                if (++probeAge_ >= beatsForProbeReply) lose();
            } else if (beats_ >= beatsBetweenProbes) {
                beats_ = 0;
                askServer();
            }
            break;
        }
    }

    static Connection* self(void* userdata) { return static_cast<Connection*>(userdata); }

    static void onTick(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* userdata) {
        self(userdata)->beat();
        timeval when{};
        pa_timeval_add(pa_gettimeofday(&when), beatLength);
        // A libpulse time event fires once, so without this there would be no further beats and
        // neither reconnects nor probes.
        api->time_restart(event, &when);
    }

    static void onState(pa_context* context, void* userdata) {
        Connection* c = self(userdata);
        // A callback for a context that has been given up must not touch the state of its
        // successor; the other callbacks make the same check.
        if (context != c->context_) return;
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            c->becameReady();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            c->lose();
            break;
        default:
            break;
        }
    }

    static void onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* userdata) {
        Connection* c = self(userdata);
        if (context != c->context_) return;
        const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
            // A server event may mean another default source, so the name is read again.
            c->askServer();
        } else if (facility == PA_SUBSCRIPTION_EVENT_SOURCE) {
            if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
                c->entries_.erase(index);
                c->publish();
            } else {
                // New and changed sources are both read again by index, since the event carries no
                // details.
                c->run(pa_context_get_source_info_by_index(context, index, &Connection::onSource, c));
            }
        }
    }

    static void onServerInfo(pa_context* context, const pa_server_info* info, void* userdata) {
        Connection* c = self(userdata);
        if (context != c->context_) return;
        c->probeOutstanding_ = false;
        // An answer without info still counts for the probe, but leaves the default name as it
        // was.
        if (!info) return;
        c->defaultName_ = info->default_source_name ? QByteArray(info->default_source_name) : QByteArray();
        c->serverKnown_ = true;
        c->publish();
    }

    // Called once for each source with eol 0, then once with a positive eol at the end of the
    // list. Nothing is published before that end, so the owner never sees half of the first list.
    static void onSourceList(pa_context* context, const pa_source_info* info, int eol, void* userdata) {
        Connection* c = self(userdata);
        if (context != c->context_) return;
        if (eol < 0) return c->lose();
        if (eol > 0) {
            c->listed_ = true;
            return c->publish();
        }
        c->record(*info);
    }

    static void onSource(pa_context* context, const pa_source_info* info, int eol, void* userdata) {
        Connection* c = self(userdata);
        if (context != c->context_ || eol != 0 || !info) return; // a source that went meanwhile
        c->record(*info);
        c->publish();
    }

    // A refused change leaves the device as it was; read it again so the picture says so.
    static void onMuteSet(pa_context* context, int success, void* userdata) {
        Connection* c = self(userdata);
        if (context != c->context_ || success) return;
        c->run(pa_context_get_source_info_list(context, &Connection::onSourceList, c));
    }

    PulseAudioInputDevices* owner_;
    std::optional<QByteArray> server_;
    QByteArray appName_; // read once here: reconnecting happens on libpulse's thread
    pa_threaded_mainloop* loop_;
    pa_mainloop_api* api_ = nullptr;
    pa_time_event* tick_ = nullptr;
    pa_context* context_ = nullptr;
    pa_context* retired_ = nullptr;
    Phase phase_ = Phase::idle;
    int beats_ = 0;
    bool probeOutstanding_ = false;
    int probeAge_ = 0;
    // Includes the monitors of outputs; publish() leaves them out.
    std::map<DeviceId, Entry> entries_;
    QByteArray defaultName_;
    bool listed_ = false;
    bool serverKnown_ = false;
    std::optional<State> published_;
};

PulseAudioInputDevices::PulseAudioInputDevices(const std::optional<QString>& server, QObject* parent)
    : AudioInputDevices(parent) {
    std::optional<QByteArray> address;
    if (server) address = server->toUtf8();
    connection_ = std::make_unique<Connection>(this, std::move(address));
}

// connection_ is the last member and so is destroyed first. Its thread has ended before the
// QObject base goes, and that base then discards any apply() call still queued.
PulseAudioInputDevices::~PulseAudioInputDevices() = default;

// The pointer leads into state_ and holds only until the next apply().
const PulseAudioInputDevices::Source* PulseAudioInputDevices::source(DeviceId device) const {
    if (!state_.connected) return nullptr;
    const auto found = state_.sources.find(device);
    return found == state_.sources.end() ? nullptr : &found->second;
}

void PulseAudioInputDevices::apply(State state) {
    if (state == state_) return;
    // Stored before the signal, so slots that read the devices see the new state.
    state_ = std::move(state);
    emit changed();
}

std::optional<AudioInputDevices::DeviceId> PulseAudioInputDevices::defaultInputDevice() const {
    return state_.connected ? state_.defaultSource : std::nullopt;
}

std::optional<QString> PulseAudioInputDevices::name(DeviceId device) const {
    const Source* found = source(device);
    if (!found || found->description.isEmpty()) return std::nullopt;
    return found->description;
}

// A Pulse source always has a mute switch (in software where the hardware has none), and it
// can always be set.
bool PulseAudioInputDevices::hasMute(DeviceId device) const { return source(device) != nullptr; }

std::optional<std::uint32_t> PulseAudioInputDevices::mute(DeviceId device) const {
    const Source* found = source(device);
    if (!found) return std::nullopt;
    return found->mute;
}

std::optional<bool> PulseAudioInputDevices::isMuteSettable(DeviceId device) const {
    if (!source(device)) return std::nullopt;
    return true;
}

bool PulseAudioInputDevices::setMute(DeviceId device, bool muted) {
    // The first check uses the owner's copy. The connection may have been lost since that copy was
    // posted, so Connection::setMute checks its own phase again under the lock.
    return source(device) && connection_->setMute(device, muted);
}

std::unique_ptr<AudioInputDevices> AudioInputDevices::createDefault(const std::optional<QString>& server,
                                                                    QObject* parent) {
    return std::make_unique<PulseAudioInputDevices>(server, parent);
}

} // namespace quarno
