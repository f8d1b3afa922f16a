/*
 * Samples animation clips into a pose and writes the blended result to game objects. Pose::Add
 * finds the target of a curve by path and gathers the sampled value in a slot for that object and
 * property group. Pose::Apply mixes the slots with the objects' own values, writes them and
 * empties the pose. ClipLocalTime turns an unbounded play time into the local time that Add
 * samples at.
 */
#include "engine/anim/internal/clip_playback.h"

#include "engine/anim/internal/ui_channels.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Engine::Detail {

namespace {

enum Group { kPosition, kScale, kEuler, kColor, kCanvasAlpha };

void Locate(AnimatedProperty p, int& group, int& channel) {
    const int i = static_cast<int>(p);
    // Relies on the enum listing position, scale and Euler angles first, three channels apiece, in
    // the order of Group. Index 7 gives group 7 / 3 = 2 (kEuler) and channel 7 % 3 = 1.
    if (i <= static_cast<int>(AnimatedProperty::LocalEulerZ)) {
        group = i / 3;
        channel = i % 3;
    } else if (p == AnimatedProperty::CanvasGroupAlpha) {
        group = kCanvasAlpha;
        channel = 0;
    } else {
        group = kColor;
        channel = i - static_cast<int>(AnimatedProperty::ColorR);
    }
}

bool Read(GameObject* o, int group, float out[4]) {
    Transform* t = o->GetTransform();
    Vector3 v;
    switch (group) {
        case kPosition: v = t->LocalPosition(); break;
        case kScale: v = t->LocalScale(); break;
        case kEuler: v = t->LocalEulerAngles(); break;
        case kColor: {
            Color c;
            if (!ReadGraphicColor(o, c)) return false;
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
            return true;
        }
        default: return ReadCanvasGroupAlpha(o, out[0]);
    }
    out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = 0;
    return true;
}

void Write(GameObject* o, int group, const float in[4]) {
    Transform* t = o->GetTransform();
    // A group is written whole, so channels without a curve must arrive here holding the object's
    // own values.
    const Vector3 v{in[0], in[1], in[2]};
    switch (group) {
        case kPosition: t->SetLocalPosition(v); break;
        case kScale: t->SetLocalScale(v); break;
        case kEuler: t->SetLocalEulerAngles(v); break;
        case kColor: WriteGraphicColor(o, {in[0], in[1], in[2], in[3]}); break;
        default: WriteCanvasGroupAlpha(o, in[0]); break;
    }
}

GameObject* Resolve(GameObject* root, const std::string& path) {
    if (path.empty()) return root;
    Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

}  // namespace

bool Loops(const AnimationClip& clip) { return clip.Loop() && clip.Length() > 0; }

double ClipLocalTime(const AnimationClip& clip, double playTime) {
    const double length = clip.Length();
    if (!Loops(clip)) return std::min(std::max(0.0, playTime), length);
    // Loops has ruled out a zero length, so the division is defined. Length 2 and play time 5 give
    // 5 − 2 × 2 = 1.
    return playTime - std::floor(playTime / length) * length;
}

void DispatchEvent(GameObject* object, const AnimationEvent& event) { object->SendMessage(event.name, event.argument); }

Pose::Slot* Pose::Find(GameObject* object, int group) {
    for (Slot& s : slots_)
        if (s.object == object && s.group == group) return &s;
    Slot s{object, group, {0, 0, 0, 0}};
    // The object's own values are read once, when its slot is made, and stay the blend's starting
    // point until Apply. Null means the object lacks the UI component for this group. The returned
    // pointer lasts only until the next push_back.
    if (!Read(object, group, s.base)) return nullptr;
    slots_.push_back(s);
    return &slots_.back();
}

void Pose::Add(GameObject* root, const AnimationClip& clip, double localTime, float weight) {
    if (weight <= 0) return;
    for (const AnimatedCurve& c : clip.Curves()) {
        GameObject* target = Resolve(root, c.path);
        if (!target) continue;
        int group = 0, ch = 0;
        Locate(c.property, group, ch);
        Slot* slot = Find(target, group);
        if (!slot) continue;
        const float v = c.curve.Evaluate(static_cast<float>(localTime));
        if (mode_ == Mode::Weighted) {
            slot->value[ch] += v * weight;
            slot->weight[ch] += weight;
        } else {
            // Lerps from the earlier clip's result, or from the object's own value for the first
            // clip. Base 0, then 10 at weight 1, then 20 at weight 0.5 gives 15.
            const float from = slot->has[ch] ? slot->value[ch] : slot->base[ch];
            slot->value[ch] = weight >= 1 ? v : from + (v - from) * weight;
        }
        slot->has[ch] = true;
    }
}

void Pose::Apply() {
    for (const Slot& s : slots_) {
        float out[4];
        for (int ch = 0; ch < 4; ++ch) {
            // Weighted sums with a total of 1 or more are divided by that total; below 1 the
            // object's own value fills the rest. Base 2 and a single clip value of 10 at weight
            // 0.25 give 2 × 0.75 + 2.5 = 4.
            if (!s.has[ch]) out[ch] = s.base[ch];
            else if (mode_ == Mode::Override) out[ch] = s.value[ch];
            else if (s.weight[ch] >= 1) out[ch] = s.value[ch] / s.weight[ch];
            else out[ch] = s.base[ch] * (1 - s.weight[ch]) + s.value[ch];
        }
        Write(s.object, s.group, out);
    }
    // Emptied so that a later Add reads fresh base values from the objects.
    slots_.clear();
}

}  // namespace Engine::Detail
