#pragma once

#include "dsp/SwitchFade.h"
#include "dsp/room/LoaderThread.h"

namespace ostrel
{

/** The room stage: plays a stereo signal through the requested space.

    Rooms load on a thread of the stage's own. A change of selection, order or engine fades the old room out over 100
   ms, stays silent until the new one has loaded, and fades that in over 100 ms; the newest request always wins. When a
    room cannot be loaded the input passes through instead.

    Unless it says otherwise, an operation may be called on any thread but the audio thread, and returns at once.
*/
class SpatialWrapper
{
public:
    class SpatialWrapperRampListener
    {
    public:
        virtual ~SpatialWrapperRampListener() = default;

        /** Audio thread, once for each switch, at the start of the `process` call that begins the fade-in. The previous
            block has ended in silence, and this block's input has yet to be read. Also after a failed load. */
        virtual void onSpatialDataSwitched(const RoomSelection& playing) noexcept = 0;
    };

    enum class Status
    {
        /** The newest request is still loading or fading. Fades advance only in `process`. */
        switching,
        /** The requested room plays at full level. */
        playing,
        /** The requested room could not be loaded, and the input passes through. */
        failed
    };

    /** Where rooms come from. Call it before the first request. */
    void setContentLibrary(std::shared_ptr<RoomSource> library);

    /** Not while the audio runs. The listener may be null. */
    void setRampListener(SpatialWrapperRampListener* newListener) noexcept;

    /** Requests a room. Requesting the one that plays is inaudible, unless the library's content for it has changed
        meanwhile: then the stage switches to the new content. */
    void select(const RoomSelection& selection);

    /** Requests a room at its ambience, from 0 to 2 with 1 as captured, which it has from its first sample on. */
    void select(const RoomSelection& selection, float ambience);

    /** Requests the same room again, after the library has replaced or removed something. */
    void reload();

    /** Requests a space id that no library holds. */
    void clearRequestedRoom();

    RoomSelection getRequestedSelection() const;

    /** The spherical-harmonic order, 3 or 5; anything else renders as 3. */
    void setOrder(int order);
    int getOrder() const;

    /** On: the real-time engine renders the space's direct part. Off: both parts play from pre-rendered responses. */
    void setEngineOn(bool on);
    bool isEngineOn() const;

    /** The ambience of the requested room, from 0 to 2 with 1 as captured. A room that has loaded moves there over 50
        ms; one that loads later starts there. The real-time engine ignores it. */
    void setRoomGain(float ambience);

    /** Any thread. The level at which the input passes when pre-rendered responses could not be loaded; -100 dB or less
        is silence. A real-time engine that could not be loaded passes it unchanged. */
    void setGainDb(float decibels) noexcept;

    /** Any thread. The real-time engine drops the frame that it is working on; tails go on. */
    void resetEngines() noexcept;

    /** Not while the audio runs. Rooms exist at 44100 and 48000 Hz. A new rate silences the stage until the requested
        room has loaded at that rate; at the same rate the room plays on. */
    void prepare(double sampleRate);

    /** Audio thread. Any number of samples, in place or not. With `numInputChannels` 1, input 0 feeds both
        loudspeakers; there are always two outputs. */
    void process(const float* const* input, float* const* output, int numInputChannels, int numSamples) noexcept;

    /** Any thread. An offline render processes silence until this is no longer `switching`. */
    Status getStatus() const noexcept;

    /** Any thread. For how many samples the room that plays goes on sounding after its input has ended. */
    int getTailLengthInSamples() const noexcept;

private:
    using LoaderThread = SpatialAudioRenderDataLoader::LoaderThread;
    using RoomId = LoaderThread::RoomId;

    void switchInSilence(RoomId wanted) noexcept;

    std::atomic<float> passThroughGain{1.0f};
    std::atomic<bool> engineResetWanted{false};

    /** The room that plays at full level, if one does. */
    std::atomic<RoomId> settledRoom{LoaderThread::noRoom};
    std::atomic<int> tailLength{0};

    // The audio thread's own.
    SpatialWrapperRampListener* listener = nullptr;
    RoomId switchedInRoom = LoaderThread::noRoom;
    double preparedSampleRate = 0.0;
    SwitchFade fade{SwitchFade::Start::silent};

    Handover<LoaderThread::Delivery> slots;
    LoaderThread loader{slots};
};

} // namespace ostrel
