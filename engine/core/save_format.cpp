// The bytes of a save: a header (magic, format version, payload size, CRC-32
// of the payload), then the payload: the fingerprint of the loaded world, the
// game's block, and the engine's state. Numbers are 32-bit little-endian;
// texts are a length and their characters; a picture is the index of its
// resource and its position in that resource's list. One list of fields
// (VisitState) serves both directions.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/base/clock.h"
#include "engine/core/frame.h"
#include "engine/core/input.h"
#include "engine/core/save_game.h"
#include "engine/core/startup.h"
#include "engine/script/dialogue.h"
#include "engine/script/display.h"
#include "engine/script/hooks.h"
#include "engine/script/panel.h"
#include "engine/script/walk.h"
#include "engine/world/text.h"
#include "engine/world/world.h"

namespace {
constexpr char kMagic[8] = {'V', 'O', 'R', 'L', 'S', 'A', 'V', 'E'};
static_assert(kSaveHeaderSize == sizeof kMagic + 3 * 4, "magic, version, size, checksum");
constexpr int32_t kNoPicture = -1;

// What a save holds besides the game's block, staged so that a restore
// changes nothing until the whole save has been read.
struct SavedState {
    Scene currentScene;
    Objet objets[kMaxObjets];
    SlidingPanel panel;
    Point ptWalkTarget;
    int32_t nStrideCount;
    int32_t isCursorShown;
    int32_t isPersoShown;
    int32_t isShaking;
    int32_t nShakeFrames;
    Point ptShake;
};

// Objects saved: the table's entries in use, entry 0 included (scripts may
// have written into it through a failed lookup).
int32_t SavedObjetCount()
{
    return std::max(World.objetCount, 1);
}

uint32_t Crc32(const uint8_t* bytes, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// FNV-1a over what the configuration fixed and nothing changes while the game
// runs: the scenes, the number of objects, the resources with their pictures.
// A save of another data set would point at other objects and pictures.
struct Fingerprint {
    uint32_t hash = 2166136261u;
    void Add(const void* data, size_t size)
    {
        const uint8_t* b = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ b[i]) * 16777619u;
        }
    }
    void Add(const char* s) { Add(s, std::strlen(s) + 1); }
    void Add(int32_t v) { Add(&v, sizeof v); }
};

uint32_t WorldFingerprint()
{
    Fingerprint f;
    f.Add(World.sceneCount);
    for (int i = 0; i < World.sceneCount; ++i) {
        f.Add(World.scenes[i].Name);
        f.Add(&World.scenes[i].ScalePerso, sizeof(float));
    }
    f.Add(World.objetCount);
    f.Add(World.ressourceCount);
    for (int i = 0; i < World.ressourceCount; ++i) {
        const Ressource& r = World.ressources[i];
        f.Add(r.Name);
        f.Add(static_cast<int32_t>(r.type));
        int32_t pictures = 0;
        for (const Image* node = &r.frames; node != nullptr; node = node->next) {
            ++pictures;
        }
        f.Add(pictures);
    }
    return f.hash;
}

// Resource index and list position of a picture; kNoPicture for none.
void LocatePicture(const Image* picture, int32_t* resource, int32_t* position)
{
    *resource = kNoPicture;
    *position = kNoPicture;
    for (int32_t r = 0; picture != nullptr && r < std::max(World.ressourceCount, 1); ++r) {
        int32_t k = 0;
        for (const Image* node = &World.ressources[r].frames; node != nullptr; node = node->next) {
            if (node == picture) {
                *resource = r;
                *position = k;
                return;
            }
            ++k;
        }
    }
}

class SaveWriter {
public:
    SaveWriter(std::vector<uint8_t>* out, uint32_t now, uint32_t lastFrameTick)
        : out_(out), now_(now), lastFrameTick_(lastFrameTick) {}

    void Word(uint32_t v)
    {
        const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                                  static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
        out_->insert(out_->end(), bytes, bytes + 4);
    }
    void Bytes(const void* data, uint32_t size)
    {
        const uint8_t* b = static_cast<const uint8_t*>(data);
        if (size != 0) {
            out_->insert(out_->end(), b, b + size);
        }
    }
    void Int(int32_t& v) { Word(static_cast<uint32_t>(v)); }
    void Float(float& v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Word(bits);
    }
    void Pt(Point& p)
    {
        Int(p.x);
        Int(p.y);
    }
    void Text(char* s, size_t size)
    {
        const uint32_t n = static_cast<uint32_t>(strnlen(s, size - 1));
        Word(n);
        Bytes(s, n);
    }
    void Picture(Image*& picture)
    {
        int32_t resource = 0;
        int32_t position = 0;
        LocatePicture(picture, &resource, &position);
        Int(resource);
        Int(position);
    }
    // Expiry of a picture: 0 for none or run out, else the time left + 1.
    void FrameEnd(uint32_t& tick) { Word(tick == 0 || tick < now_ ? 0 : tick - now_ + 1); }
    // Arrival of a timed move: the time left, 0 when none runs.
    void DestTime(int32_t& tick)
    {
        const int32_t left = static_cast<int32_t>(static_cast<uint32_t>(tick) - lastFrameTick_);
        Word(left > 0 ? static_cast<uint32_t>(left) : 0);
    }

private:
    std::vector<uint8_t>* out_;
    uint32_t now_;
    uint32_t lastFrameTick_;
};

// Reads what SaveWriter wrote; any read past the end or any value out of
// range makes it fail, and every later read yields zeros.
class SaveReader {
public:
    SaveReader(const uint8_t* bytes, size_t size, uint32_t now, uint32_t lastFrameTick)
        : at_(bytes), end_(bytes + size), now_(now), lastFrameTick_(lastFrameTick) {}

    bool Failed() const { return failed_; }
    bool AtEnd() const { return !failed_ && at_ == end_; }

    uint32_t Word()
    {
        if (failed_ || end_ - at_ < 4) {
            failed_ = true;
            return 0;
        }
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            v |= static_cast<uint32_t>(at_[k]) << (8 * k);
        }
        at_ += 4;
        return v;
    }
    void Bytes(void* data, uint32_t size)
    {
        if (failed_ || static_cast<size_t>(end_ - at_) < size) {
            failed_ = true;
        } else if (size != 0) {
            std::memcpy(data, at_, size);
            at_ += size;
        }
    }
    void Int(int32_t& v) { v = static_cast<int32_t>(Word()); }
    void Float(float& v)
    {
        const uint32_t bits = Word();
        std::memcpy(&v, &bits, sizeof v);
    }
    void Pt(Point& p)
    {
        Int(p.x);
        Int(p.y);
    }
    void Text(char* s, size_t size)
    {
        const uint32_t n = Word();
        std::memset(s, 0, size);
        if (n > size - 1) {
            failed_ = true;
            return;
        }
        Bytes(s, n);
        if (strnlen(s, n) != n) {
            failed_ = true;  // a terminator inside a text
        }
    }
    void Picture(Image*& picture)
    {
        int32_t resource = 0;
        int32_t position = 0;
        Int(resource);
        Int(position);
        picture = nullptr;
        if (resource == kNoPicture && position == kNoPicture) {
            return;
        }
        if (resource >= 0 && resource < std::max(World.ressourceCount, 1) && position >= 0) {
            picture = ImageAt(&World.ressources[resource].frames, position);
        }
        failed_ = failed_ || picture == nullptr;
    }
    void FrameEnd(uint32_t& tick)
    {
        const uint32_t v = Word();
        tick = v == 0 ? 0 : now_ + v - 1;
    }
    void DestTime(int32_t& tick)
    {
        const uint32_t left = Word();
        failed_ = failed_ || left > INT32_MAX;
        tick = static_cast<int32_t>(lastFrameTick_ + left);
    }

private:
    const uint8_t* at_;
    const uint8_t* end_;
    uint32_t now_;
    uint32_t lastFrameTick_;
    bool failed_ = false;
};

// Every member of the object, in the record's order.
template <class Io>
void VisitObjet(Io& io, Objet& o)
{
    for (const ObjetField& f : kObjetFields) {
        switch (f.kind) {
        case FieldKind::Text:
            io.Text(FieldOf<char>(&o, f), f.size);
            break;
        case FieldKind::Int:
            io.Int(*FieldOf<int32_t>(&o, f));
            break;
        case FieldKind::Float:
            io.Float(*FieldOf<float>(&o, f));
            break;
        case FieldKind::Pt:
            io.Pt(*FieldOf<Point>(&o, f));
            break;
        case FieldKind::Picture:
            io.Picture(*FieldOf<Image*>(&o, f));
            break;
        case FieldKind::FrameEnd:
            io.FrameEnd(*FieldOf<uint32_t>(&o, f));
            break;
        case FieldKind::DestTime:
            io.DestTime(*FieldOf<int32_t>(&o, f));
            break;
        }
    }
}

template <class Io>
void VisitState(Io& io, SavedState& s)
{
    io.Text(s.currentScene.Name, kSceneNameSize);
    io.Float(s.currentScene.ScalePerso);
    for (int32_t i = 0; i < SavedObjetCount(); ++i) {
        VisitObjet(io, s.objets[i]);
    }
    VisitObjet(io, s.panel.obj);
    io.Int(s.panel.PanelScroll);
    io.Int(s.panel.nPanelState);
    io.Int(s.panel.yHidden);
    io.Int(s.panel.yShown);
    io.Int(s.panel.nPanelSpeed);
    io.Pt(s.ptWalkTarget);
    io.Int(s.nStrideCount);
    io.Int(s.isCursorShown);
    io.Int(s.isPersoShown);
    io.Int(s.isShaking);
    io.Int(s.nShakeFrames);
    io.Pt(s.ptShake);
}

bool Within(int32_t v, FieldRange r)
{
    return v >= r.min && v <= r.max;
}
bool Within(Point p, FieldRange r)
{
    return Within(p.x, r) && Within(p.y, r);
}
bool Within(float v, FieldRange r)
{
    return std::isfinite(v) && v >= static_cast<float>(r.min) && v <= static_cast<float>(r.max);
}

// Every number of the object within its row's range.
bool ObjetWithinRanges(const Objet& o)
{
    for (const ObjetField& f : kObjetFields) {
        const FieldRange r = f.range;
        if ((f.kind == FieldKind::Int && !Within(*FieldOf<int32_t>(&o, f), r)) ||
            (f.kind == FieldKind::Float && !Within(*FieldOf<float>(&o, f), r)) ||
            (f.kind == FieldKind::Pt && !Within(*FieldOf<Point>(&o, f), r))) {
            return false;
        }
    }
    return true;
}

// A save is untrusted: a number outside the ranges the game keeps would make
// the next frames overflow, so such a save is refused as damaged.
bool StateWithinRanges(const SavedState& s)
{
    for (int32_t i = 0; i < SavedObjetCount(); ++i) {
        if (!ObjetWithinRanges(s.objets[i])) {
            return false;
        }
    }
    const SlidingPanel& p = s.panel;
    return Within(s.currentScene.ScalePerso, kScales) && ObjetWithinRanges(p.obj) &&
           Within(p.PanelScroll, kCoordinates) && Within(p.nPanelState, kPanelStates) &&
           Within(p.yHidden, kCoordinates) && Within(p.yShown, kCoordinates) &&
           Within(p.nPanelSpeed, kPanelSpeeds) && Within(s.ptWalkTarget, kCoordinates) &&
           Within(s.nStrideCount, kCoordinates) && Within(s.nShakeFrames, kCoordinates) &&
           Within(s.ptShake, kCoordinates);
}

// Each part of the staged state with the running game's own.
template <class Copy>
void PairState(SavedState& s, Copy copy)
{
    copy(s.currentScene, World.currentScene);
    for (int32_t i = 0; i < SavedObjetCount(); ++i) {
        copy(s.objets[i], World.objets[i]);
    }
    copy(s.panel, panel);
    copy(s.ptWalkTarget, ptWalkTarget);
    copy(s.nStrideCount, nStrideCount);
    copy(s.isCursorShown, isCursorShown);
    copy(s.isPersoShown, isPersoShown);
    copy(s.isShaking, isShaking);
    copy(s.nShakeFrames, nShakeFrames);
    copy(s.ptShake, ptShake);
}

// The staged state of saves and restores, made once: a full world's objects
// are too large for the stack, and a fresh allocation of them each time costs
// more than the save itself.
SavedState& Staging()
{
    static SavedState* const staging = new SavedState();
    return *staging;
}

void CaptureState(SavedState* s)
{
    PairState(*s, [](auto& saved, const auto& running) { saved = running; });
}

void ApplyState(SavedState* s)
{
    PairState(*s, [](const auto& saved, auto& running) { running = saved; });
}

// What the last frame left for the hit test and the pointer refers to the
// state before the restore: the next frame and the next move rebuild it.
void ForgetRunState()
{
    for (int32_t slot = 1; slot < kTextSlotCount; ++slot) {
        ClearTextSlot(slot);
    }
    mouse.nHoverObject = 0;
    mouse.nPressedObject = 0;
    nDrawCount = 0;
    nPanelItemCount = 0;
}

}

std::vector<uint8_t> EncodeSave()
{
    std::vector<uint8_t> payload;
    SaveWriter w(&payload, GetTicks(), frameClock.nLastFrameTick);
    w.Word(WorldFingerprint());
    const GameStateBlock block = GameState();
    w.Word(block.size);
    w.Bytes(block.bytes, block.size);
    SavedState& state = Staging();
    CaptureState(&state);
    VisitState(w, state);
    return WithSaveHeader(payload.data(), payload.size());
}

std::vector<uint8_t> WithSaveHeader(const uint8_t* payload, size_t size)
{
    std::vector<uint8_t> out;
    out.reserve(kSaveHeaderSize + size);
    SaveWriter header(&out, 0, 0);
    header.Bytes(kMagic, sizeof kMagic);
    header.Word(kSaveFormatVersion);
    header.Word(static_cast<uint32_t>(size));
    header.Word(Crc32(payload, size));
    header.Bytes(payload, static_cast<uint32_t>(size));
    return out;
}

SaveStatus RestoreSave(const uint8_t* bytes, size_t size)
{
    if (size == 0) {
        return SaveStatus::Truncated;
    }
    if (std::memcmp(bytes, kMagic, std::min(size, sizeof kMagic)) != 0) {
        return SaveStatus::Foreign;
    }
    if (size < kSaveHeaderSize) {
        return SaveStatus::Truncated;
    }
    SaveReader header(bytes + sizeof kMagic, kSaveHeaderSize - sizeof kMagic, 0, 0);
    const uint32_t version = header.Word();
    const uint32_t payload = header.Word();
    const uint32_t crc = header.Word();
    if (version != kSaveFormatVersion) {
        return SaveStatus::OtherVersion;
    }
    if (payload > size - kSaveHeaderSize) {
        return SaveStatus::Truncated;
    }
    if (payload < size - kSaveHeaderSize || Crc32(bytes + kSaveHeaderSize, payload) != crc) {
        return SaveStatus::Corrupt;
    }

    SaveReader r(bytes + kSaveHeaderSize, payload, GetTicks(), frameClock.nLastFrameTick);
    if (r.Word() != WorldFingerprint()) {
        return SaveStatus::OtherWorld;
    }
    const GameStateBlock block = GameState();
    if (r.Word() != block.size) {
        return SaveStatus::Foreign;
    }
    std::vector<uint8_t> game(block.size);
    r.Bytes(game.data(), block.size);
    SavedState& state = Staging();
    new (&state) SavedState();  // what the save does not hold is as a new state's
    VisitState(r, state);
    if (!r.AtEnd() || !StateWithinRanges(state)) {
        return SaveStatus::Corrupt;
    }

    if (IsInDialogue()) {
        EndDialogue();
    }
    ApplyState(&state);
    if (block.size != 0) {
        std::memcpy(block.bytes, game.data(), block.size);
    }
    ForgetRunState();
    return SaveStatus::Done;
}
