/*
 * Binds the engine's component classes to named JSON fields, so that templates can set up cameras,
 * renderers, UI, physics and animation. The codecs at the top convert between JSON and the value
 * types those fields use: sprites are looked up by name in the running Graphics service, animation
 * states are checked key by key, and enumerations are matched against word tables.
 * registerEngineComponents then gives the registry the components by name, with lambdas that pair
 * a field name with a way to get and a way to set the value. A failed read returns false with a
 * message in err and may leave the output partly filled.
 */
#include "engine/EngineComponents.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Graphics.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleBurst.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiButton.h"
#include "engine/UiButtonCall.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "engine/WorldText.h"

namespace eng {

using nlohmann::json;

// JSON null is a valid value meaning no sprite. It returns before the engine is needed, so
// templates without pictures decode even when no engine is running.
bool FieldCodec<const Sprite*>::read(const json& j, const Sprite*& out, std::string& err, TemplateContext&) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    // The comma expression stores the message and then yields false, so reason and failure leave
    // in one statement. The same form is used by the other codecs here.
    if (!j.is_string()) return err = "expected a sprite name \"sheet/frame\"", false;
    if (!Engine::exists()) return err = "sprites need a running engine", false;
    // Never null: a missing picture shows the "missing" marker and is logged once.
    out = Engine::instance().service<Graphics>().sprite(j.get<std::string>());
    return true;
}

// Only the name is stored, and read looks it up again. A null pointer becomes JSON null, which
// read turns back into a null pointer.
json FieldCodec<const Sprite*>::write(const Sprite* const& v) { return v ? json(v->name) : json(); }

// Checks the keys first, then the name, then the rest, so that later messages can start with the
// state's name, as in "walk.fps: ...". The keys name and frames are required, while fps and loop
// keep whatever out already held when they are absent. Values go straight into out, so a failure
// halfway leaves the earlier ones changed.
bool FieldCodec<AnimationState>::read(const json& j, AnimationState& out, std::string& err, TemplateContext& ctx) {
    if (!j.is_object()) return err = "expected {\"name\", \"frames\", \"fps\", \"loop\"}", false;
    // Refusing unknown keys turns a misspelling such as "Loop" into an error instead of a setting
    // that silently does nothing.
    for (auto& [k, v] : j.items())
        if (k != "name" && k != "frames" && k != "fps" && k != "loop") return err = "unknown key \"" + k + "\"", false;
    if (!j.contains("name") || !FieldCodec<std::string>::read(j["name"], out.name, err, ctx)) return err = "name: " + err, false;
    if (!j.contains("frames") || !FieldCodec<std::vector<std::string>>::read(j["frames"], out.frames, err, ctx))
        return err = out.name + ".frames: " + err, false;
    // The key can be present with an empty array, so the test for its presence above is not
    // enough.
    if (out.frames.empty()) return err = out.name + ": a state needs frames", false;
    if (j.contains("fps") && !FieldCodec<float>::read(j["fps"], out.fps, err, ctx)) return err = out.name + ".fps: " + err, false;
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    // 240 passes and 0 does not. The test also covers the value out came with when "fps" is
    // absent.
    if (!(out.fps > 0 && out.fps <= 240)) return err = out.name + ".fps must be above 0 and at most 240", false;
    if (j.contains("loop") && !FieldCodec<bool>::read(j["loop"], out.loop, err, ctx)) return err = out.name + ".loop: " + err, false;
    return true;
}

// Writes all four keys even if the source left fps and loop out, and uses just the keys that read
// accepts. nlohmann::json turns a braced list of pairs that start with a string into an object.
json FieldCodec<AnimationState>::write(const AnimationState& v) {
    return {{"name", v.name}, {"frames", v.frames}, {"fps", v.fps}, {"loop", v.loop}};
}

namespace {
// Enumerations named by words in templates.
template <class E>
struct Names {
    const char* name;
    E value;
};

template <class E, size_t N>
struct EnumCodec {
    const Names<E> (&names)[N];
};

// Words are matched exactly, case included. Both directions of the codec walk these tables, so an
// enumeration value without a row cannot be named in a template and is written as null.
const Names<BodyType> kBody[] = {{"static", BodyType::Static}, {"kinematic", BodyType::Kinematic},
                                  {"dynamic", BodyType::Dynamic}};
const Names<FillMethod> kFill[] = {{"none", FillMethod::None}, {"horizontal", FillMethod::Horizontal},
                                   {"vertical", FillMethod::Vertical}};
const Names<TextAlign> kAlign[] = {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
const Names<TextVAlign> kVAlign[] = {{"top", TextVAlign::Top}, {"middle", TextVAlign::Middle}, {"bottom", TextVAlign::Bottom}};
} // namespace

// Generates the FieldCodec of an enumeration from its word table. read returns at the first row
// whose word matches; a value that is no string, or an unknown word, falls through to an error
// built from the table, such as "expected one of static, kinematic, dynamic", and leaves out
// untouched. write searches the same rows by value and gives JSON null when none fits.
#define LEAPLANDS_ENUM_CODEC(Type, table)                                                                  \
    template <>                                                                                            \
    struct FieldCodec<Type> {                                                                              \
        static bool read(const json& j, Type& out, std::string& err, TemplateContext&) {                   \
            if (j.is_string())                                                                             \
                for (auto& n : table)                                                                      \
                    if (j.get<std::string>() == n.name) return out = n.value, true;                        \
            std::string all;                                                                               \
            for (auto& n : table) all += std::string(all.empty() ? "" : ", ") + n.name;                    \
            return err = "expected one of " + all, false;                                                 \
        }                                                                                                  \
        static json write(const Type& v) {                                                                 \
            for (auto& n : table)                                                                          \
                if (n.value == v) return n.name;                                                           \
            return nullptr;                                                                                \
        }                                                                                                  \
    };
// An explicit specialisation has to be declared before the first use that would instantiate it, so
// these stand ahead of registerEngineComponents and its property<BodyType> and similar calls.
LEAPLANDS_ENUM_CODEC(BodyType, kBody)
LEAPLANDS_ENUM_CODEC(FillMethod, kFill)
LEAPLANDS_ENUM_CODEC(TextAlign, kAlign)
LEAPLANDS_ENUM_CODEC(TextVAlign, kVAlign)
#undef LEAPLANDS_ENUM_CODEC

void registerEngineComponents() {
    // The strings are the keys that templates are written with, so renaming one breaks the
    // templates that use it. Calls to property can be chained, and the type argument selects the
    // value type to convert.
    ComponentRegistry::add<Camera>("Camera", [](Fields<Camera>& f) {
        f.property<float>("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize)
            .property<Color>("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor)
            .property<Color>("barColor", &Camera::barColor, &Camera::setBarColor);
    });
    ComponentRegistry::add<SpriteRenderer>("SpriteRenderer", [](Fields<SpriteRenderer>& f) {
        // The one field "tiled" stands for both the tiling state and its size, which is why it
        // needs lambdas: the getter gives a default Vec2 when the renderer is not tiled, and the
        // setter leaves it to setTiled to interpret the size.
        f.property<const Sprite*>("sprite", &SpriteRenderer::sprite, &SpriteRenderer::setSprite)
            .property<Color>("color", &SpriteRenderer::color, &SpriteRenderer::setColor)
            .property<bool>("flipX", &SpriteRenderer::flipX, &SpriteRenderer::setFlipX)
            .property<bool>("flipY", &SpriteRenderer::flipY, &SpriteRenderer::setFlipY)
            .property<int>("sortingOrder", &SpriteRenderer::sortingOrder, &SpriteRenderer::setSortingOrder)
            .property<Vec2>(
                "tiled", [](const SpriteRenderer& r) { return r.tiled() ? r.tiledSize() : Vec2{}; },
                [](SpriteRenderer& r, Vec2 size) { r.setTiled(size); });
    });
    ComponentRegistry::add<LineRenderer>("LineRenderer", [](Fields<LineRenderer>& f) {
        // The lambda owns the decoded list, so it can pass it on as an rvalue instead of copying
        // it here. The string and point setters further down do the same.
        f.property<std::vector<Vec2>>("points", &LineRenderer::points,
                                      [](LineRenderer& l, std::vector<Vec2> p) { l.setPoints(std::move(p)); })
            .property<bool>("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::setUseWorldSpace)
            .property<float>("width", &LineRenderer::width, &LineRenderer::setWidth)
            .property<Color>("color", &LineRenderer::color, &LineRenderer::setColor)
            .property<int>("sortingOrder", &LineRenderer::sortingOrder, &LineRenderer::setSortingOrder);
    });
    ComponentRegistry::add<WorldText>("WorldText", [](Fields<WorldText>& f) {
        f.property<std::string>("text", &WorldText::text, [](WorldText& t, std::string s) { t.setText(std::move(s)); })
            .property<std::string>("font", &WorldText::font, [](WorldText& t, std::string s) { t.setFont(std::move(s)); })
            .property<float>("size", &WorldText::size, &WorldText::setSize)
            .property<Color>("color", &WorldText::color, &WorldText::setColor)
            .property<float>("outline", &WorldText::outline, &WorldText::setOutline)
            .property<Color>("outlineColor", &WorldText::outlineColor, &WorldText::setOutlineColor)
            .property<int>("sortingOrder", &WorldText::sortingOrder, &WorldText::setSortingOrder);
    });
    ComponentRegistry::add<ParticleBurst>("ParticleBurst", [](Fields<ParticleBurst>& f) {
        // Burst settings are data members of one struct without accessors of their own, so this
        // helper builds both from a pointer to member. F is deduced from that member, so a changed
        // type in ParticleSettings carries over here as long as a FieldCodec exists for it. The
        // inner lambdas copy the member pointer and so do not depend on this call's frame.
        auto setting = [&f](const char* name, auto member) {
            using F = std::remove_cvref_t<decltype(ParticleSettings{}.*member)>;
            // The getter is handed a const burst, hence the const_cast to reach settings(); it
            // only copies one member out.
            f.template property<F>(
                name, [member](const ParticleBurst& p) { return const_cast<ParticleBurst&>(p).settings().*member; },
                [member](ParticleBurst& p, F v) { p.settings().*member = v; });
        };
        setting("speedMin", &ParticleSettings::speedMin);
        setting("speedMax", &ParticleSettings::speedMax);
        setting("angleMin", &ParticleSettings::angleMin);
        setting("angleMax", &ParticleSettings::angleMax);
        setting("lifetimeMin", &ParticleSettings::lifetimeMin);
        setting("lifetimeMax", &ParticleSettings::lifetimeMax);
        setting("gravity", &ParticleSettings::gravity);
        setting("startColor", &ParticleSettings::startColor);
        setting("endColor", &ParticleSettings::endColor);
        setting("startSize", &ParticleSettings::startSize);
        setting("endSize", &ParticleSettings::endSize);
        setting("sprite", &ParticleSettings::sprite);
        setting("maxParticles", &ParticleSettings::maxParticles);
        // The sorting order belongs to the burst itself and not to its settings, so it cannot go
        // through the helper.
        f.property<int>("sortingOrder", &ParticleBurst::sortingOrder, &ParticleBurst::setSortingOrder);
    });
    ComponentRegistry::add<Canvas>("Canvas", [](Fields<Canvas>& f) {
        f.property<Vec2>("referenceResolution", &Canvas::referenceResolution, &Canvas::setReferenceResolution)
            .property<float>("matchWidthOrHeight", &Canvas::matchWidthOrHeight, &Canvas::setMatchWidthOrHeight)
            .property<float>("minAspect", &Canvas::minAspect, &Canvas::setMinAspect)
            .property<int>("sortingOrder", &Canvas::sortingOrder, &Canvas::setSortingOrder);
    });
    ComponentRegistry::add<RectTransform>("RectTransform", [](Fields<RectTransform>& f) {
        f.property<Vec2>("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
            .property<Vec2>("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
            .property<Vec2>("pivot", &RectTransform::pivot, &RectTransform::setPivot)
            .property<Vec2>("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
            .property<Vec2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta);
    });
    // Registers the fields that UiImage and UiText have in common. T is the component class, taken
    // from the Type alias of Fields, so the member pointers are formed through the concrete class.
    auto graphicFields = [](auto& f) {
        using T = typename std::remove_reference_t<decltype(f)>::Type;
        // The type of f is deduced, so the template keyword is needed for property<Color> to be
        // parsed as a template call.
        f.template property<Color>("color", &T::color, &T::setColor)
            .template property<bool>("raycastTarget", &T::raycastTarget, &T::setRaycastTarget);
    };
    // The lambda captures the local graphicFields by reference, so it has to run before
    // registerEngineComponents returns.
    ComponentRegistry::add<UiImage>("UiImage", [&](Fields<UiImage>& f) {
        graphicFields(f);
        // The sprite codec turns JSON null into a null pointer, so setSprite has to accept one.
        // The same holds for the other sprite fields here.
        f.property<const Sprite*>("sprite", &UiImage::sprite, &UiImage::setSprite)
            .property<FillMethod>("fillMethod", &UiImage::fillMethod, &UiImage::setFillMethod)
            .property<float>("fillAmount", &UiImage::fillAmount, &UiImage::setFillAmount)
            .property<bool>("fillFromEnd", &UiImage::fillFromEnd, &UiImage::setFillFromEnd)
            .property<bool>("preserveAspect", &UiImage::preserveAspect, &UiImage::setPreserveAspect)
            .property<bool>("cover", &UiImage::cover, &UiImage::setCover)
            .property<Vec2>("coverAlign", &UiImage::coverAlign, &UiImage::setCoverAlign)
            .property<std::vector<int>>(
                "nineSlice",
                [](const UiImage& i) {
                    // The list runs left, bottom, right, top, and the setter passes its four
                    // numbers to setNineSlice in list order. Change both sides together, or
                    // written templates come back with swapped borders.
                    const auto& s = i.nineSlice();
                    return std::vector<int>{s.left, s.bottom, s.right, s.top};
                },
                [](UiImage& i, std::vector<int> v) {
                    // A list of any other length, such as [8, 8], leaves the image as it was and
                    // reports no error. The check also keeps the four index reads in range.
                    if (v.size() == 4) i.setNineSlice(v[0], v[1], v[2], v[3]);
                });
    });
    ComponentRegistry::add<UiText>("UiText", [&](Fields<UiText>& f) {
        graphicFields(f);
        // setOutline and setShadow take two values at once, while a template names them one by
        // one. Each lambda therefore passes the current value of the other half along: with
        // "outline" 2 set first, "outlineColor" then calls setOutline with 2 and the new colour.
        // Either order gives the same result.
        f.property<std::string>("text", &UiText::text, [](UiText& t, std::string s) { t.setText(std::move(s)); })
            .property<std::string>("font", &UiText::font, [](UiText& t, std::string s) { t.setFont(std::move(s)); })
            .property<float>("fontSize", &UiText::fontSize, &UiText::setFontSize)
            .property<TextAlign>("alignment", &UiText::alignment, [](UiText& t, TextAlign a) { t.setAlignment(a); })
            .property<TextVAlign>("verticalAlignment", &UiText::verticalAlignment, &UiText::setVerticalAlignment)
            .property<float>("lineSpacing", &UiText::lineSpacing, &UiText::setLineSpacing)
            .property<float>("outline", &UiText::outlineWidth,
                             [](UiText& t, float w) { t.setOutline(w, t.outlineColor()); })
            .property<Color>("outlineColor", &UiText::outlineColor,
                             [](UiText& t, Color c) { t.setOutline(t.outlineWidth(), c); })
            .property<Vec2>("shadowOffset", &UiText::shadowOffset,
                            [](UiText& t, Vec2 o) { t.setShadow(o, t.shadowColor()); })
            .property<Color>("shadowColor", &UiText::shadowColor,
                             [](UiText& t, Color c) { t.setShadow(t.shadowOffset(), c); });
    });
    ComponentRegistry::add<Rigidbody2D>("Rigidbody2D", [](Fields<Rigidbody2D>& f) {
        // The body type goes through the word table above, so a template says "kinematic" and not
        // a number.
        f.property<BodyType>("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType)
            .property<float>("drag", &Rigidbody2D::drag, &Rigidbody2D::setDrag)
            .property<float>("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag)
            .property<float>("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale)
            .property<float>("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass)
            .property<bool>("fixedRotation", &Rigidbody2D::fixedRotation, &Rigidbody2D::setFixedRotation)
            .property<bool>("sleepingAllowed", &Rigidbody2D::sleepingAllowed, &Rigidbody2D::setSleepingAllowed)
            .property<bool>("simulated", &Rigidbody2D::simulated, &Rigidbody2D::setSimulated);
    });
    // Registers the fields shared by the box and edge colliders, in the same way as graphicFields
    // does for UI graphics. A field added here must exist with the same accessor names in both
    // classes.
    auto colliderFields = [](auto& f) {
        using T = typename std::remove_reference_t<decltype(f)>::Type;
        f.template property<bool>("isTrigger", &T::isTrigger, &T::setTrigger)
            .template property<Vec2>("offset", &T::offset, &T::setOffset)
            .template property<float>("friction", &T::friction, &T::setFriction)
            .template property<float>("bounciness", &T::bounciness, &T::setBounciness);
    };
    ComponentRegistry::add<BoxCollider2D>("BoxCollider2D", [&](Fields<BoxCollider2D>& f) {
        colliderFields(f);
        f.property<Vec2>("size", &BoxCollider2D::size, &BoxCollider2D::setSize)
            .property<float>("edgeRadius", &BoxCollider2D::edgeRadius, &BoxCollider2D::setEdgeRadius);
    });
    ComponentRegistry::add<EdgeCollider2D>("EdgeCollider2D", [&](Fields<EdgeCollider2D>& f) {
        colliderFields(f);
        f.property<std::vector<Vec2>>("points", &EdgeCollider2D::points,
                                      [](EdgeCollider2D& e, std::vector<Vec2> p) { e.setPoints(std::move(p)); });
    });
    // The elements of "states" have their own codec above, which refuses a state without frames or
    // with fps out of range. The key "play" maps to the start state, so the template word and the
    // accessor names differ.
    ComponentRegistry::add<SpriteAnimator>("SpriteAnimator", [](Fields<SpriteAnimator>& f) {
        // Every instance of a template shares the template's decoded states.
        f.sharedProperty<std::vector<AnimationState>>("states", &SpriteAnimator::states, &SpriteAnimator::addStates)
            .property<std::string>("play", &SpriteAnimator::startState,
                                   [](SpriteAnimator& a, std::string s) { a.setStartState(std::move(s)); })
            .property<bool>("drivesSprite", &SpriteAnimator::drivesSprite, &SpriteAnimator::setDrivesSprite)
            .property<float>("speed", &SpriteAnimator::speed, &SpriteAnimator::setSpeed);
    });
    ComponentRegistry::add<UiButton>("UiButton", [](Fields<UiButton>& f) {
        f.property<bool>("interactable", &UiButton::interactable, &UiButton::setInteractable)
            .property<Color>("pressedTint", &UiButton::pressedTint, &UiButton::setPressedTint)
            .property<Color>("disabledTint", &UiButton::disabledTint, &UiButton::setDisabledTint)
            .property<const Sprite*>("pressedSprite", &UiButton::pressedSprite, &UiButton::setPressedSprite);
    });
    // Registered without a field lambda: the name is made known to the registry, but no fields are
    // declared for it here.
    ComponentRegistry::add<UiButtonCall>("UiButtonCall");
}

} // namespace eng
