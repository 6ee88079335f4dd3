#pragma once
// Object templates: JSON files under assets/templates/ describing an object
// tree, its components and the component fields a designer may tune.
//
//   {
//     "name": "Coin", "tag": "Coin", "layer": "Items",
//     "position": [0, 0, 0], "scale": [1, 1, 1], "rotation": 0, "active": true,
//     "components": [ {"type": "SpriteRenderer", "sprite": "items/coin_0"},
//                     {"type": "BoxCollider2D", "size": [0.6, 0.8], "isTrigger": true} ],
//     "children": [ { "name": "Glow", ... } ]
//   }
//
// A component type declares its tunable fields once:
//
//   struct Spinner : eng::Component {
//       float speed = 90;
//       static void describe(eng::Fields<Spinner>& f) { f.field("speed", &Spinner::speed); }
//   };
//   eng::ComponentRegistry::add<Spinner>("Spinner");
//
// Loading checks every component type and field name, every object path a
// reference field names and, once the game has declared its layers
// (Layers::declare), every layer name; a fault is a load error naming the file,
// the object and the field.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace eng {

class Scene;

// An object path of a reference field, looked up in the template's own tree
// when the template is read.
struct TemplatePath {
    std::string text;     // as written
    int target = -1;      // the object's place in the template (depth first), -1 when there is none
    bool byName = false;  // reached through child names (so not found once the tree is destroyed)
};

// Resolves references between objects of one instantiated template.
struct TemplateContext {
    GameObject* root = nullptr;
    GameObject* self = nullptr;  // the object whose field is being resolved
    std::vector<std::function<void()>> deferred;  // run once the whole tree exists
    std::vector<std::string> errors;              // references that did not resolve
    // "" and "/" are the root, "/A/B" and "A/B" paths below it; "./A" and "../A"
    // are relative to the object whose field it is.
    GameObject* resolve(std::string_view path) const;
    // While a template sets one reference field: the paths that field names, looked
    // up when the template was read, and the instance's objects in template order.
    // A path that is not among them is resolved by name.
    const std::vector<TemplatePath>* paths = nullptr;
    GameObject* const* objects = nullptr;
    GameObject* lookup(const std::string& path);
};

// How a field type is read from and written to JSON. Specialise for new types.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const nlohmann::json& j, T& out, std::string& err, TemplateContext&) {
        if (!j.is_number()) return err = "expected a number", false;
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer() && !j.is_number_unsigned()) return err = "expected an integer", false;
        }
        out = j.get<T>();
        return true;
    }
    static nlohmann::json write(const T& v) { return v; }
};
template <>
struct FieldCodec<bool> {
    static bool read(const nlohmann::json& j, bool& out, std::string& err, TemplateContext&) {
        if (!j.is_boolean()) return err = "expected true or false", false;
        out = j.get<bool>();
        return true;
    }
    static nlohmann::json write(const bool& v) { return v; }
};
template <>
struct FieldCodec<std::string> {
    static bool read(const nlohmann::json& j, std::string& out, std::string& err, TemplateContext&) {
        if (!j.is_string()) return err = "expected a string", false;
        out = j.get<std::string>();
        return true;
    }
    static nlohmann::json write(const std::string& v) { return v; }
};
template <>
struct FieldCodec<Vec2> {
    static bool read(const nlohmann::json& j, Vec2& out, std::string& err, TemplateContext&);
    static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vec3> {
    static bool read(const nlohmann::json& j, Vec3& out, std::string& err, TemplateContext&);
    static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};
template <>
struct FieldCodec<Color> {
    // [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static bool read(const nlohmann::json& j, Color& out, std::string& err, TemplateContext&);
    static nlohmann::json write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};
// A reference to another object of the same template, by path from the root.
template <>
struct FieldCodec<GameObject*> {
    static bool read(const nlohmann::json& j, GameObject*& out, std::string& err, TemplateContext& ctx);
    static nlohmann::json write(GameObject* const& v) { return v ? nlohmann::json(v->name()) : nlohmann::json(); }
};
// A reference to a component on another object of the template: the path of
// that object; the first component of the type there.
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static bool read(const nlohmann::json& j, C*& out, std::string& err, TemplateContext& ctx) {
        GameObject* o = nullptr;
        if (!FieldCodec<GameObject*>::read(j, o, err, ctx)) return false;
        if (!o) {
            out = nullptr;
            return true;
        }
        out = o->getComponent<C>();
        if (!out) return err = "object \"" + o->name() + "\" has no component of the wanted type", false;
        return true;
    }
    static nlohmann::json write(C* const& v) {
        return v ? nlohmann::json(v->gameObject().name()) : nlohmann::json();
    }
};

// Fields that refer to objects of the template are resolved once the whole tree exists.
template <class F>
struct IsObjectRef : std::false_type {};
template <>
struct IsObjectRef<GameObject*> : std::true_type {};
template <class C>
struct IsObjectRef<C*> : std::bool_constant<std::is_base_of_v<Component, C>> {};
template <class F>
struct IsObjectRef<std::vector<F>> : IsObjectRef<F> {};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool read(const nlohmann::json& j, E& out, std::string& err, TemplateContext&) {
        if (!j.is_number_integer()) return err = "expected an integer", false;
        out = static_cast<E>(j.get<int64_t>());
        return true;
    }
    static nlohmann::json write(const E& v) { return static_cast<int64_t>(v); }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(const nlohmann::json& j, std::vector<T>& out, std::string& err, TemplateContext& ctx) {
        if (!j.is_array()) return err = "expected a list", false;
        std::vector<T> tmp(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::read(j[i], tmp[i], err, ctx)) return err = "item " + std::to_string(i) + ": " + err, false;
        out = std::move(tmp);
        return true;
    }
    static nlohmann::json write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (auto& x : v) a.push_back(FieldCodec<T>::write(x));
        return a;
    }
};

// A list every instance of a template gets alike (a component's sprites by
// style, say): read once with the template and then shared, read-only, by all
// of them instead of copied into each.
template <class T>
class SharedList {
public:
    SharedList() = default;
    SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}
    explicit SharedList(std::vector<T> items)
        : items_(items.empty() ? nullptr : std::make_shared<const std::vector<T>>(std::move(items))) {}

    size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](size_t i) const { return (*items_)[i]; }
    const T& front() const { return items_->front(); }
    const T& back() const { return items_->back(); }
    const T* begin() const { return items_ ? items_->data() : nullptr; }
    const T* end() const { return begin() + size(); }
    const std::vector<T>& items() const {
        static const std::vector<T> none;
        return items_ ? *items_ : none;
    }

private:
    std::shared_ptr<const std::vector<T>> items_;
};
template <class T>
struct FieldCodec<SharedList<T>> {
    static_assert(!IsObjectRef<T>::value, "references name objects of each instance; they cannot be shared");
    static bool read(const nlohmann::json& j, SharedList<T>& out, std::string& err, TemplateContext& ctx) {
        std::vector<T> items;
        if (!FieldCodec<std::vector<T>>::read(j, items, err, ctx)) return false;
        out = SharedList<T>(std::move(items));
        return true;
    }
    static nlohmann::json write(const SharedList<T>& v) { return FieldCodec<std::vector<T>>::write(v.items()); }
};

// One tunable field of a component type.
struct FieldInfo {
    std::string name;
    // Decodes a JSON value once; the returned function applies it to a component.
    std::function<std::optional<std::function<void(Component&, TemplateContext&)>>(const nlohmann::json&,
                                                                                  std::string& err)>
        compile;
    std::function<nlohmann::json(const Component&)> dump;
    // The field names objects of the template: what `compile` returns resolves the
    // paths when it is applied, which must wait until the whole tree exists.
    bool reference = false;
};

// An operation of a component that the scene's data may call by name (a
// button's click names "Component.Operation").
struct ActionInfo {
    std::string name;
    std::function<void(Component&)> call;
};

template <class T>
class Fields {
public:
    using Type = T;
    explicit Fields(std::vector<FieldInfo>& out, std::vector<ActionInfo>* actions = nullptr)
        : out_(out), actions_(actions) {}

    // An operation without arguments that templates may wire to (buttons).
    Fields& action(const char* name, void (T::*method)()) {
        if (actions_) actions_->push_back({name, [method](Component& c) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }
    template <class F>
    Fields& field(const char* name, F T::*member) {
        FieldInfo info;
        info.name = name;
        info.compile = [member](const nlohmann::json& j, std::string& err)
            -> std::optional<std::function<void(Component&, TemplateContext&)>> {
            // Plain values are decoded now; references wait for the whole tree.
            TemplateContext probe;
            F value{};
            if constexpr (IsObjectRef<F>::value) {
                // Resolved when applied, so whoever applies it waits for the whole tree.
                if (!(j.is_string() || j.is_null() || j.is_array())) return err = "expected an object path", std::nullopt;
                return [member, copy = j](Component& c, TemplateContext& ctx) {
                    ctx.self = &c.gameObject();
                    std::string e;
                    if (!FieldCodec<F>::read(copy, static_cast<T&>(c).*member, e, ctx))
                        ctx.errors.push_back(std::move(e));  // the template says whose field it is
                };
            } else {
                if (!FieldCodec<F>::read(j, value, err, probe)) return std::nullopt;
                return [member, value](Component& c, TemplateContext&) { static_cast<T&>(c).*member = value; };
            }
        };
        info.dump = [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); };
        info.reference = IsObjectRef<F>::value;
        out_.push_back(std::move(info));
        return *this;
    }

    // A field read and written through the component's own accessors (member
    // functions, or callables taking the component), for values whose change
    // must take effect (a collider's size, a sprite).
    template <class F, class G, class S>
    Fields& property(const char* name, G getter, S setter) {
        return accessors<F>(name, getter, [setter](F value) {
            return [setter, value = std::move(value)](Component& c, TemplateContext&) {
                std::invoke(setter, static_cast<T&>(c), value);
            };
        });
    }

    // A property whose value is decoded once and then shared, never copied, by
    // every component it is applied to: the setter takes a
    // std::shared_ptr<const F> and must not assume it holds the only reference.
    template <class F, class G, class S>
    Fields& sharedProperty(const char* name, G getter, S setter) {
        return accessors<F>(name, getter, [setter](F value) {
            std::shared_ptr<const F> shared = std::make_shared<F>(std::move(value));
            return [setter, shared](Component& c, TemplateContext&) { std::invoke(setter, static_cast<T&>(c), shared); };
        });
    }

private:
    // A field behind accessors: its JSON is decoded once and `bind(value)` makes the setter.
    template <class F, class G, class Bind>
    Fields& accessors(const char* name, G getter, Bind bind) {
        FieldInfo info;
        info.name = name;
        info.compile = [bind](const nlohmann::json& j, std::string& err)
            -> std::optional<std::function<void(Component&, TemplateContext&)>> {
            TemplateContext probe;
            F value{};
            if (!FieldCodec<F>::read(j, value, err, probe)) return std::nullopt;
            return bind(std::move(value));
        };
        info.dump = [getter](const Component& c) {
            return FieldCodec<F>::write(static_cast<const F&>(std::invoke(getter, static_cast<const T&>(c))));
        };
        out_.push_back(std::move(info));
        return *this;
    }

    std::vector<FieldInfo>& out_;
    std::vector<ActionInfo>* actions_;
};

struct ComponentInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isA;
    std::vector<FieldInfo> fields;
    std::vector<ActionInfo> actions;
    const FieldInfo* field(std::string_view n) const;
    const ActionInfo* action(std::string_view n) const;
};

class ComponentRegistry {
public:
    template <class T>
    static void add(const std::string& name) {
        ComponentInfo info;
        info.name = name;
        info.create = [] { return make<T>(); };
        info.isA = [](const Component& c) { return typeid(c) == typeid(T); };
        if constexpr (requires(Fields<T>& f) { T::describe(f); }) {
            Fields<T> f(info.fields, &info.actions);
            T::describe(f);
        }
        addInfo(std::move(info));
    }
    // For types whose fields are declared outside the class (engine components).
    template <class T, class Describe>
    static void add(const std::string& name, Describe describe) {
        ComponentInfo info;
        info.name = name;
        info.create = [] { return make<T>(); };
        info.isA = [](const Component& c) { return typeid(c) == typeid(T); };
        Fields<T> f(info.fields, &info.actions);
        describe(f);
        addInfo(std::move(info));
    }
    // Registers T, a subclass of Base, under `name` with the fields Base declares
    // (a variant of a component, e.g. one instrumented by a benchmark).
    template <class T, class Base>
    static void addVariant(const std::string& name) {
        static_assert(std::is_base_of_v<Base, T>);
        ComponentInfo info;
        info.name = name;
        info.create = [] { return make<T>(); };
        info.isA = [](const Component& c) { return typeid(c) == typeid(T); };
        if constexpr (requires(Fields<Base>& f) { Base::describe(f); }) {
            Fields<Base> f(info.fields, &info.actions);
            Base::describe(f);
        }
        addInfo(std::move(info));
    }
    static const ComponentInfo* find(std::string_view name);
    static const ComponentInfo* infoOf(const Component& c);
    // Every field of a component as JSON (for dumps); null when unregistered.
    static nlohmann::json dump(const Component& c);
    // The first component of a registered type on an object (or its children when asked).
    static Component* findOn(const GameObject& o, std::string_view typeName, bool inChildren = false);
    // Sets or reads one declared field by name; false (with `error`) when there is no such
    // field or the value does not fit it.
    static bool setField(Component& c, std::string_view field, const nlohmann::json& value, std::string& error);
    static std::optional<nlohmann::json> getField(const Component& c, std::string_view field);

private:
    static void addInfo(ComponentInfo info);
    // A component of a known type visits only the frame phases it has work in.
    template <class T>
    static std::unique_ptr<Component> make() {
        auto c = std::make_unique<T>();
        c->frameHooks_ = Component::frameHooksOf<T>();
        return c;
    }
};

// A parsed, checked template ready to be instantiated many times.
class ObjectTemplate {
public:
    struct Node;
    ~ObjectTemplate();
    ObjectTemplate();
    ObjectTemplate(ObjectTemplate&&) noexcept;
    const std::string& name() const { return name_; }
    // Creates the object tree in the scene at a world position (z from the template when omitted).
    // With `activate` false the root is left inactive, so a caller can configure the tree
    // before any component wakes; it then calls setActive(true) itself.
    GameObject* instantiate(Scene& scene, std::optional<Vec3> position = std::nullopt,
                            GameObject* parent = nullptr, bool activate = true) const;
    // Whether the template's root is active once instantiated.
    bool rootActive() const;

private:
    friend class Templates;
    std::string name_;
    std::string file_;                   // where it was read from, for messages
    mutable bool errorsSaid_ = false;    // what failed to resolve is said once, not per instance
    std::unique_ptr<Node> root_;
    int nodes_ = 0;       // objects in the tree
    int references_ = 0;  // reference fields set on them
};

class Templates {
public:
    // Parses JSON text; `file` is only used in messages. Nothing on error (`error` says why).
    static std::optional<ObjectTemplate> parse(std::string_view json, const std::string& file, std::string& error);
    // Loads assets/templates/<name>.json once and caches it; null (with a log line) on error.
    static const ObjectTemplate* get(const std::string& name);
    static GameObject* instantiate(Scene& scene, const std::string& name, std::optional<Vec3> position = std::nullopt,
                                   GameObject* parent = nullptr, bool activate = true);
    static void clearCache();
};

} // namespace eng
