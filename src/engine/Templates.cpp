/*
 * Turns JSON descriptions of game objects into trees of nodes, and builds scene objects from those
 * trees. Parsing does the costly work once: it looks up component types by name in a registry,
 * compiles field values to setters and matches reference paths to node numbers. An instance is
 * then built depth first by running the setters, with its root held inactive. Fields that name
 * other objects wait until the whole tree exists, then deferred actions run, and activation comes
 * last. Loaded templates, and failed loads too, stay in a cache until it is cleared.
 */
#include "engine/Templates.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeindex>
#include <unordered_map>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace eng {

using nlohmann::json;

// ---------------------------------------------------------------- codecs

namespace {
// Needs exactly n numbers. On failure out may be partly written: [1, "a"] stores 1 before it
// fails. The codecs below therefore read into a local array and assign their result only after
// success.
bool readFloats(const json& j, float* out, size_t n, std::string& err) {
    if (!j.is_array() || j.size() != n) return err = "expected a list of " + std::to_string(n) + " numbers", false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return err = "expected a list of " + std::to_string(n) + " numbers", false;
        out[i] = j[i].get<float>();
    }
    return true;
}
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// The target keeps its old value when the read fails, as in the other codecs here.
bool FieldCodec<Vec2>::read(const json& j, Vec2& out, std::string& err, TemplateContext&) {
    float v[2];
    if (!readFloats(j, v, 2, err)) return false;
    out = {v[0], v[1]};
    return true;
}

// Two numbers are enough and leave z at 0, so [3, 4] gives (3, 4, 0). Where 0 is a bad default, as
// for a scale, the caller has to put z right itself.
bool FieldCodec<Vec3>::read(const json& j, Vec3& out, std::string& err, TemplateContext&) {
    float v[3] = {0, 0, 0};
    if (j.is_array() && j.size() == 2) {
        if (!readFloats(j, v, 2, err)) return false;
    } else if (!readFloats(j, v, 3, err)) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

// Accepts hex text or a list of floats. "#ff8000" has (7 - 1) / 2 = 3 digit pairs, giving 255,
// 128, 0, and alpha keeps its preset 255; nine characters give a fourth pair for alpha. A list of
// three numbers likewise leaves alpha at 1.
bool FieldCodec<Color>::read(const json& j, Color& out, std::string& err, TemplateContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return err = "expected \"#rrggbb\" or \"#rrggbbaa\"", false;
        int c[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            const int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
            if (hi < 0 || lo < 0) return err = "bad hex digit in colour", false;
            c[i] = hi * 16 + lo;
        }
        out = Color::rgba8(c[0], c[1], c[2], c[3]);
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (!readFloats(j, v, 3, err)) return false;
    } else if (!readFloats(j, v, 4, err)) {
        // Replaces the message from readFloats, which would speak only of a list although text is
        // accepted too.
        return err = "expected [r, g, b, a] or \"#rrggbb\"", false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// JSON null is a valid value and clears the reference; a path that finds nothing is an error. The
// path is looked up through the context when the setter runs, so the objects it names must exist
// by then.
bool FieldCodec<GameObject*>::read(const json& j, GameObject*& out, std::string& err, TemplateContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return err = "expected an object path", false;
    const std::string& path = j.get_ref<const std::string&>();
    out = ctx.lookup(path);
    if (!out) return err = "no object \"" + path + "\" in the template", false;
    return true;
}

// While instantiate sets its references, paths holds the targets found at parse time, so a lookup
// costs a text comparison and an array index instead of a search of the tree. With no paths set,
// as in setField, or with a text not listed, the path is walked on the live objects.
GameObject* TemplateContext::lookup(const std::string& path) {
    if (paths)
        for (const TemplatePath& p : *paths)
            if (p.text == path) {
                // collectPaths starts each target at -1, and parsing refuses a template in which
                // one stays so.
                if (p.target < 0) return nullptr;
                GameObject* o = objects[p.target];
                // Below a destroyed root every child is destroyed and no name finds it.
                return p.byName && o->isDestroyed() ? nullptr : o;
            }
    return resolve(path);
}

namespace {
// The path grammar shared by instances and the template's own tree: "" and "/" are
// the root, "/A/B" and "A/B" paths below it, "./A" and "../A" relative to `self`
// (never above the root). `findChild(node, path)` looks a child path up, `parent(node)`
// steps up; `byName` says whether child names were followed.
template <class N, class FindChild, class Parent>
N* walkPath(N* root, N* self, std::string_view path, FindChild findChild, Parent parent, bool& byName) {
    // Dots count only at the front of a path: from the first real name on, the rest goes to
    // findChild whole. For "../B/C" the first round steps to the parent and leaves "B/C"; the
    // second finds the name "B" and passes on "B/C".
    byName = false;
    if (path.empty() || path == "/") return root;
    byName = true;
    if (path.front() == '/') return findChild(root, path.substr(1));
    if (path.starts_with("./") || path.starts_with("../") || path == "." || path == "..") {
        N* at = self;
        while (!path.empty()) {
            const size_t slash = path.find('/');
            const std::string_view head = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            if (head == ".") continue;
            if (head == "..") {
                // The root is tested before its parent because an instance's root may itself hang
                // under an object outside the template, which a path must not reach.
                if (at == root || !parent(at)) return nullptr;
                at = parent(at);
                continue;
            }
            // head and the remaining path lie next to each other in the same text, so the view is
            // widened over both and the slash between them: for "B/C" that is 1 + 1 + 1 = 3
            // characters. No string is built.
            return findChild(at, slash == std::string_view::npos
                                     ? head
                                     : std::string_view(head.data(), head.size() + 1 + path.size()));
        }
        // Only dots were followed, so the object was reached by its position and not by a name.
        // lookup then returns it even when it is destroyed.
        byName = false;
        return at;
    }
    return findChild(root, path);
}
} // namespace

// Without a self, relative paths start at the root, so "./A" and "A" mean the same there.
GameObject* TemplateContext::resolve(std::string_view path) const {
    if (!root) return nullptr;
    bool byName = false;
    return walkPath(
        root, self ? self : root, path, [](GameObject* o, std::string_view p) { return o->findChild(p); },
        [](GameObject* o) { return o->parent(); }, byName);
}

// ---------------------------------------------------------------- registry

namespace {
// Names are looked up without building a string.
struct NameHash {
    using is_transparent = void;
    // The standard guarantees that a string and a view of the same text hash alike, so a view can
    // find a key stored as a string.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Registry = std::unordered_map<std::string, ComponentInfo, NameHash, std::equal_to<>>;
// Built on first use, so a registration that runs during static initialisation finds the map
// ready. Entries keep their address as the map grows, which lets templates and the caches hold
// plain pointers to them.
Registry& registry() {
    static Registry r;
    return r;
}
// What infoOf found for each dynamic type, until the next registration.
std::unordered_map<std::type_index, const ComponentInfo*>& infoCache() {
    static std::unordered_map<std::type_index, const ComponentInfo*> c;
    return c;
}
// In front of it, by the address of the type's description (no hashing of its name).
struct RecentInfo {
    const std::type_info* type = nullptr;
    const ComponentInfo* info = nullptr;
};
std::array<RecentInfo, 64>& recentInfo() {
    static std::array<RecentInfo, 64> r;
    return r;
}
// Drops the low four address bits and uses the next six as the slot: 0x1230 becomes 0x123, or 291,
// and 291 & 63 is slot 35. Types that share a slot just overwrite each other, since infoOf
// compares the full pointer before it trusts an entry.
RecentInfo& recentSlot(const std::type_info& t) { return recentInfo()[(reinterpret_cast<uintptr_t>(&t) >> 4) & 63]; }
} // namespace

const FieldInfo* ComponentInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const ActionInfo* ComponentInfo::action(std::string_view n) const {
    for (auto& a : actions)
        if (a.name == n) return &a;
    return nullptr;
}

// Registering a name again replaces its entry in place. Both caches are emptied because they may
// hold null for a type that the new entry now describes.
void ComponentRegistry::addInfo(ComponentInfo info) {
    std::string name = info.name;
    registry()[name] = std::move(info);
    infoCache().clear();
    recentInfo().fill({});
}

const ComponentInfo* ComponentRegistry::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

// Tries the recent slot, then the map by type, then a scan of the registry with isA. typeid gives
// the dynamic type, so a base reference works. If one type has two descriptions at different
// addresses, it misses the slot but still matches in the map, because type_index compares types
// and not addresses.
const ComponentInfo* ComponentRegistry::infoOf(const Component& c) {
    RecentInfo& recent = recentSlot(typeid(c));
    if (recent.type == &typeid(c)) return recent.info;
    auto& cache = infoCache();
    const std::type_index type(typeid(c));
    if (auto it = cache.find(type); it != cache.end()) {
        recent = {&typeid(c), it->second};
        return it->second;
    }
    const ComponentInfo* found = nullptr;
    for (auto& [name, info] : registry())
        if (info.isA(c)) {
            found = &info;
            break;
        }
    // A null result is stored too, so an unregistered type costs one scan and not one per call
    // until the next registration.
    cache.emplace(type, found);
    recent = {&typeid(c), found};
    return found;
}

// An unregistered component gives JSON null, while a registered one without fields gives an empty
// object.
json ComponentRegistry::dump(const Component& c) {
    const ComponentInfo* info = infoOf(c);
    if (!info) return nullptr;
    json out = json::object();
    for (auto& f : info->fields) out[f.name] = f.dump(c);
    return out;
}

// Looks at the object's own components first, then goes depth first through the children, so a
// match deep under the first child wins over one on the second child. An unregistered type name
// gives null, as does finding nothing.
Component* ComponentRegistry::findOn(const GameObject& o, std::string_view typeName, bool inChildren) {
    const ComponentInfo* info = find(typeName);
    if (!info) return nullptr;
    for (auto& c : o.components())
        if (info->isA(*c)) return c.get();
    if (inChildren)
        for (GameObject* ch : o.children())
            if (Component* c = findOn(*ch, typeName, true)) return c;
    return nullptr;
}

// Sets one field on a live component. The value is compiled first, so a value that compile refuses
// leaves the component untouched.
bool ComponentRegistry::setField(Component& c, std::string_view field, const json& value, std::string& error) {
    const ComponentInfo* info = infoOf(c);
    if (!info) return error = "component type is not registered", false;
    const FieldInfo* f = info->field(field);
    if (!f) return error = info->name + " has no field \"" + std::string(field) + "\"", false;
    auto setter = f->compile(value, error);
    if (!setter) return error = info->name + "." + std::string(field) + ": " + error, false;
    TemplateContext ctx;
    // Paths in the value start at the component's own object, and ".." cannot climb above it.
    ctx.root = &c.gameObject();
    (*setter)(c, ctx);
    for (auto& d : ctx.deferred) d();
    return true;
}

// Nothing is returned for an unregistered component or an unknown field, which keeps those cases
// apart from a field whose value is JSON null.
std::optional<json> ComponentRegistry::getField(const Component& c, std::string_view field) {
    const ComponentInfo* info = infoOf(c);
    if (!info) return std::nullopt;
    const FieldInfo* f = info->field(field);
    if (!f) return std::nullopt;
    return f->dump(c);
}

// ---------------------------------------------------------------- templates

struct ObjectTemplate::Node {
    std::string name = "GameObject";
    const TagName* tag = &TagName::untagged();
    std::string layer;
    mutable int layerIndex = -1;  // once the layer is defined (at the first instance)
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    float rotation = 0;
    bool active = true;
    using Setter = std::function<void(Component&, TemplateContext&)>;
    // A field naming objects of the template, set once the whole tree exists.
    struct Ref {
        Setter set;
        std::string component, field;     // whose field it is, for messages
        std::vector<TemplatePath> paths;  // every path in its value
    };
    struct Comp {
        const ComponentInfo* info = nullptr;
        bool enabled = true;
        // Setters for values that name no object. They run as soon as the component is created,
        // before its object has children.
        std::vector<Setter> setters;
        std::vector<Ref> refs;
    };
    std::vector<Comp> comps;
    std::vector<std::unique_ptr<Node>> children;
    // Not owned. Nodes live on the heap under their parent's unique_ptr, so this link stays good
    // when the template itself is moved.
    Node* parent = nullptr;
    // Also the node's place in the objects array, which is how a compiled path finds its object in
    // each instance.
    int index = 0;  // depth first, the root is 0
};

// Builds instances: fills the objects' lists straight from the template.
struct TemplateBuilder {
    using Node = ObjectTemplate::Node;
    struct PendingRef {
        const Node::Ref* ref;
        Component* component;
    };
    Scene& scene;
    TemplateContext& ctx;
    GameObject** objects;  // by Node::index, when the template has references
    // Has room for as many entries as linkNodes counted. build adds one per Ref it visits, so it
    // needs no bounds check.
    PendingRef* refs;
    size_t refCount = 0;

    GameObject& build(const Node& node, GameObject* parent);
};

// Defined here, where Node is complete: destroying the owned tree needs the full type.
ObjectTemplate::ObjectTemplate() = default;
ObjectTemplate::~ObjectTemplate() = default;
ObjectTemplate::ObjectTemplate(ObjectTemplate&&) noexcept = default;

namespace {
// The root has depth 0, so 33 levels pass. The limit bounds the recursion in parseNode and with it
// the later walks over the nodes.
constexpr int kMaxDepth = 32;

// The paths a reference value names, each once, in the order they are read.
void collectPaths(const json& j, std::vector<TemplatePath>& out) {
    // Nested lists are flattened and values other than text are skipped: ["A", ["B", "A"]] gives
    // A, then B. One entry per text is enough because lookup matches by text.
    if (j.is_array()) {
        for (auto& item : j) collectPaths(item, out);
    } else if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if (std::none_of(out.begin(), out.end(), [&](const TemplatePath& p) { return p.text == text; }))
            out.push_back({text, -1, false});
    }
}

// The template's own tree searched as GameObject::findChild searches an instance.
using NodeList = std::vector<std::unique_ptr<ObjectTemplate::Node>>;
// Siblings may share a name, so a failed branch does not end the search. With two children "Arm"
// of which only the second has a "Hand", "Arm/Hand" finds the second one.
const ObjectTemplate::Node* findNodePath(const NodeList& level, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& ch : level) {
        if (ch->name != head) continue;
        if (slash == std::string_view::npos) return ch.get();
        if (auto* g = findNodePath(ch->children, path.substr(slash + 1))) return g;
    }
    return nullptr;
}
const ObjectTemplate::Node* findNodeChild(const ObjectTemplate::Node& n, std::string_view path) {
    return path.empty() ? nullptr : findNodePath(n.children, path);
}

// TemplateContext::resolve on the template's tree; `byName` says whether child names were followed.
const ObjectTemplate::Node* resolveNode(const ObjectTemplate::Node& root, const ObjectTemplate::Node& self,
                                        std::string_view path, bool& byName) {
    return walkPath(
        &root, &self, path, [](const ObjectTemplate::Node* n, std::string_view p) { return findNodeChild(*n, p); },
        [](const ObjectTemplate::Node* n) { return n->parent; }, byName);
}

// Numbers the nodes, links them to their parents and looks up every reference path.
void linkNodes(ObjectTemplate::Node& node, ObjectTemplate::Node* parent, int& next, int& refs) {
    // A root with children A and C, where A has a child B, is numbered root 0, A 1, B 2, C 3, and
    // next ends as the node count. Run this on the finished tree and before compilePaths, which
    // needs both the parent links and the numbers.
    node.parent = parent;
    node.index = next++;
    for (auto& comp : node.comps) refs += static_cast<int>(comp.refs.size());
    for (auto& child : node.children) linkNodes(*child, &node, next, refs);
}
// A path that names no object of the template never will: an instance's objects are
// the template's. So it is a fault of the file, said where it is written.
bool compilePaths(const ObjectTemplate::Node& root, ObjectTemplate::Node& node, const std::string& where,
                  std::string& error) {
    // Relative paths start at the node that holds the component. The first path that finds nothing
    // stops the walk and fails the whole template.
    for (auto& comp : node.comps)
        for (auto& ref : comp.refs)
            for (TemplatePath& p : ref.paths) {
                const ObjectTemplate::Node* target = resolveNode(root, node, p.text, p.byName);
                p.target = target ? target->index : -1;
                if (!target)
                    return error = where + ": " + comp.info->name + "." + ref.field + ": no object \"" + p.text +
                                   "\" in the template",
                           false;
            }
    for (auto& child : node.children)
        if (!compilePaths(root, *child, where + "/" + child->name, error)) return false;
    return true;
}

// Fills node from one JSON object and recurses for its children. On failure node may be half
// filled, and the caller drops the tree. where grows to a path such as "file: Rig/Arm", so each
// message says which object is at fault.
bool parseNode(const json& j, ObjectTemplate::Node& node, const std::string& where, std::string& error, int depth) {
    if (depth > kMaxDepth) return error = where + ": objects nested too deeply", false;
    if (!j.is_object()) return error = where + ": expected an object", false;
    std::string err;
    TemplateContext probe;
    // nlohmann::json keeps object keys sorted, so they arrive in alphabetical order and not as
    // written. Handling of one key must not rely on another having been read.
    for (auto& [key, value] : j.items()) {
        if (key == "name") {
            if (!value.is_string()) return error = where + ": \"name\" must be a string", false;
            node.name = value.get<std::string>();
        } else if (key == "tag") {
            if (!value.is_string()) return error = where + ": \"tag\" must be a string", false;
            node.tag = &TagName::intern(value.get_ref<const std::string&>());
        } else if (key == "layer") {
            if (!value.is_string()) return error = where + ": \"layer\" must be a string", false;
            node.layer = value.get<std::string>();
            // Once the game has named its layers, another name is a slip (it would make a
            // new layer that collides with everything).
            if (Layers::declared() && !node.layer.empty() && Layers::nameToLayer(node.layer) < 0)
                return error = where + ": unknown layer \"" + node.layer + "\" (the layers are " + Layers::list() + ")",
                       false;
        } else if (key == "position") {
            if (!FieldCodec<Vec3>::read(value, node.position, err, probe)) return error = where + ": position: " + err, false;
        } else if (key == "scale") {
            if (!FieldCodec<Vec3>::read(value, node.scale, err, probe)) return error = where + ": scale: " + err, false;
            // The codec left z at 0 for a list of two, which would flatten the object: [2, 3]
            // becomes (2, 3, 1).
            if (value.size() == 2) node.scale.z = 1;
        } else if (key == "rotation") {
            if (!value.is_number()) return error = where + ": \"rotation\" must be a number", false;
            node.rotation = value.get<float>();
        } else if (key == "active") {
            if (!value.is_boolean()) return error = where + ": \"active\" must be true or false", false;
            node.active = value.get<bool>();
        } else if (key == "components") {
            if (!value.is_array()) return error = where + ": \"components\" must be a list", false;
            for (auto& cj : value) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    return error = where + ": every component needs a \"type\"", false;
                const std::string type = cj["type"].get<std::string>();
                // The type must be registered before the template is parsed. The entry's pointer
                // is kept and used for every instance.
                const ComponentInfo* info = ComponentRegistry::find(type);
                if (!info) return error = where + ": unknown component \"" + type + "\"", false;
                ObjectTemplate::Node::Comp comp;
                comp.info = info;
                for (auto& [fname, fvalue] : cj.items()) {
                    if (fname == "type") continue;
                    // Handled here for every component and not looked up among its fields, so a
                    // registered field of this name could not be set from a template.
                    if (fname == "enabled") {
                        if (!fvalue.is_boolean()) return error = where + ": " + type + ".enabled must be true or false", false;
                        comp.enabled = fvalue.get<bool>();
                        continue;
                    }
                    const FieldInfo* f = info->field(fname);
                    if (!f) return error = where + ": component " + type + " has no field \"" + fname + "\"", false;
                    // A picture this field asks for and that is not there is said with this place.
                    const std::string asking = type + "." + fname;
                    // Lives to the end of this loop pass, so it covers the compile call below.
                    const LogAsker asker(where, asking);
                    auto setter = f->compile(fvalue, err);
                    if (!setter) return error = where + ": " + type + "." + fname + ": " + err, false;
                    // The named object may be a child or a later sibling that is not built yet
                    // when plain setters run, so these are kept apart and set at the end.
                    if (f->reference) {
                        ObjectTemplate::Node::Ref ref;
                        ref.set = std::move(*setter);
                        ref.component = type;
                        ref.field = fname;
                        collectPaths(fvalue, ref.paths);
                        comp.refs.push_back(std::move(ref));
                    } else {
                        comp.setters.push_back(std::move(*setter));
                    }
                }
                node.comps.push_back(std::move(comp));
            }
        } else if (key == "children") {
            if (!value.is_array()) return error = where + ": \"children\" must be a list", false;
            for (auto& cj : value) {
                auto child = std::make_unique<ObjectTemplate::Node>();
                // The name is peeked at before the child is parsed so that errors inside it can
                // already give its place; "?" stands in when there is no usable name.
                const std::string childWhere =
                    where + "/" + (cj.is_object() && cj.contains("name") && cj["name"].is_string() ? cj["name"].get<std::string>() : "?");
                if (!parseNode(cj, *child, childWhere, error, depth + 1)) return false;
                node.children.push_back(std::move(child));
            }
        } else {
            // Refusing unknown keys turns a misspelt key into an error instead of a setting that
            // is silently ignored.
            return error = where + ": unknown key \"" + key + "\"", false;
        }
    }
    return true;
}


// A null entry records a template that failed to load.
std::unordered_map<std::string, std::unique_ptr<ObjectTemplate>>& cache() {
    static std::unordered_map<std::string, std::unique_ptr<ObjectTemplate>> c;
    return c;
}
} // namespace

// Creates one object with its components, then its children. It must visit nodes and components as
// linkNodes does, since the sizes of objects and refs come from that walk.
GameObject& TemplateBuilder::build(const Node& node, GameObject* parent) {
    GameObject& o = scene.createTagged(std::string(node.name), parent, *node.tag);
    if (objects) objects[node.index] = &o;
    // An unset root marks the first call. The root's own active flag is not applied here;
    // instantiate looks at it at the end.
    if (!ctx.root) {
        ctx.root = &o;
        o.setActive(false);  // stays inactive until every field and child is in place
    } else if (!node.active) {
        o.setActive(false);
    }
    if (!node.layer.empty()) {
        // The first instance sets the layer by name and remembers the index; later ones skip the
        // name.
        if (node.layerIndex >= 0) {
            o.setLayer(node.layerIndex);
        } else {
            o.setLayer(node.layer);
            // Layers are never taken back; one that did not fit is tried (and reported) again.
            if (Layers::layerToName(o.layer()) == node.layer) node.layerIndex = o.layer();
        }
    }
    o.transform().setLocalPosition(node.position);
    o.transform().setLocalScale(node.scale);
    o.transform().setLocalRotation(node.rotation);
    // The present size is added because the object may already hold components when it arrives
    // here.
    if (!node.comps.empty()) o.components_.reserve(o.components_.size() + node.comps.size());
    for (auto& comp : node.comps) {
        Component& c = o.addComponent(comp.info->create());
        for (auto& set : comp.setters) set(c, ctx);
        // Only noted here. instantiate runs the reference setters once the outermost build has
        // returned.
        for (auto& ref : comp.refs) refs[refCount++] = {&ref, &c};
        if (!comp.enabled) c.setEnabled(false);
    }
    if (!node.children.empty()) o.children_.reserve(o.children_.size() + node.children.size());
    for (auto& child : node.children) build(*child, &o);
    return o;
}

bool ObjectTemplate::rootActive() const { return root_ && root_->active; }

GameObject* ObjectTemplate::instantiate(Scene& scene, std::optional<Vec3> position, GameObject* parent,
                                        bool activate) const {
    // Holds for a template without a tree, such as one that was moved from.
    if (!root_) return nullptr;
    TemplateContext ctx;
    // Small trees keep their bookkeeping on the stack.
    constexpr int kLocal = 32;
    GameObject* localObjects[kLocal];
    TemplateBuilder::PendingRef localRefs[kLocal];
    std::vector<GameObject*> heapObjects;
    std::vector<TemplateBuilder::PendingRef> heapRefs;
    GameObject** objects = nullptr;
    TemplateBuilder::PendingRef* refs = nullptr;
    // Without references both pointers stay null: build then skips recording objects and has no
    // refs to add.
    if (references_ > 0) {
        if (nodes_ <= kLocal) {
            objects = localObjects;
        } else {
            heapObjects.resize(static_cast<size_t>(nodes_));
            objects = heapObjects.data();
        }
        if (references_ <= kLocal) {
            refs = localRefs;
        } else {
            heapRefs.resize(static_cast<size_t>(references_));
            refs = heapRefs.data();
        }
    }
    TemplateBuilder builder{scene, ctx, objects, refs};
    GameObject& o = builder.build(*root_, nullptr);
    if (parent) o.setParent(parent, false);
    // Done after parenting, so that attaching to the parent cannot shift the position asked for.
    if (position) o.transform().setPosition(*position);
    ctx.objects = objects;
    for (size_t i = 0; i < builder.refCount; ++i) {
        const TemplateBuilder::PendingRef& r = refs[i];
        ctx.paths = &r.ref->paths;
        // Errors added beyond this count belong to the reference being set, and only those get its
        // place put in front.
        const size_t before = ctx.errors.size();
        r.ref->set(*r.component, ctx);
        if (ctx.errors.size() == before || errorsSaid_) continue;
        // "Rig/Arm: Watcher.walker: ...": the object in the template, then the field.
        std::string object = r.component->gameObject().name();
        // Climbs from the component's object and stops at the instance root's parent, so objects
        // outside the template stay out of the message. For Hand under Arm under the root Rig the
        // text grows from "Hand" to "Arm/Hand" to "Rig/Arm/Hand".
        for (const GameObject* p = r.component->gameObject().parent(); p && p != o.parent(); p = p->parent())
            object = p->name() + "/" + object;
        for (size_t k = before; k < ctx.errors.size(); ++k)
            ctx.errors[k] = object + ": " + r.ref->component + "." + r.ref->field + ": " + ctx.errors[k];
    }
    // The list belonged to the last reference. Deferred actions that look up a path now search the
    // live tree instead.
    ctx.paths = nullptr;
    for (size_t i = 0; i < ctx.deferred.size(); ++i) ctx.deferred[i]();
    // The flag belongs to the template, so the first instance with errors logs them all and later
    // instances stay quiet.
    if (!ctx.errors.empty() && !errorsSaid_) {
        errorsSaid_ = true;
        for (auto& e : ctx.errors) logError("templates: " + file_ + ": " + e);
    }
    // Comes last so that the object wakes with its fields, children and references in place. With
    // activate false the root stays inactive, and rootActive tells the caller whether the template
    // wants it active.
    if (activate && root_->active) o.setActive(true);
    return &o;
}

std::optional<ObjectTemplate> Templates::parse(std::string_view text, const std::string& file, std::string& error) {
    // With exceptions off, bad text gives a discarded value, which carries no position. Only then
    // is the text parsed a second time.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        // Parse again with exceptions on for the position of the fault.
        try {
            json again = json::parse(text);
            (void)again;
        } catch (const json::parse_error& e) {
            error = file + ": bad JSON at byte " + std::to_string(e.byte) + ": " + e.what();
            return std::nullopt;
        } catch (...) {
        }
        error = file + ": bad JSON";
        return std::nullopt;
    }
    ObjectTemplate t;
    t.root_ = std::make_unique<ObjectTemplate::Node>();
    const std::string rootName = j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "?";
    if (!parseNode(j, *t.root_, file + ": " + rootName, error, 0)) return std::nullopt;
    t.name_ = t.root_->name;
    t.file_ = file;
    // Must come between parsing and compilePaths: the paths are resolved through the links and
    // numbers made here.
    linkNodes(*t.root_, nullptr, t.nodes_, t.references_);
    if (!compilePaths(*t.root_, *t.root_, file + ": " + rootName, error)) return std::nullopt;
    return t;
}

// The returned pointer belongs to the cache and holds until clearCache.
const ObjectTemplate* Templates::get(const std::string& name) {
    auto& c = cache();
    if (auto it = c.find(name); it != c.end()) return it->second.get();
    const std::string rel = "templates/" + name + ".json";
    auto path = Files::asset(rel);
    std::optional<std::string> text = path ? Files::read(*path, 4u << 20) : std::nullopt;
    if (!text) {
        logError("templates: cannot read " + rel);
        // Remembering the failure means one log line per name; later calls return null at once and
        // do not touch the file.
        c[name] = nullptr;
        return nullptr;
    }
    std::string error;
    auto t = parse(*text, rel, error);
    if (!t) {
        logError("templates: " + error);
        c[name] = nullptr;
        return nullptr;
    }
    auto& slot = c[name];
    slot = std::make_unique<ObjectTemplate>(std::move(*t));
    return slot.get();
}

// Gives null when the template cannot be loaded; get has logged the reason the first time.
GameObject* Templates::instantiate(Scene& scene, const std::string& name, std::optional<Vec3> position,
                                   GameObject* parent, bool activate) {
    const ObjectTemplate* t = get(name);
    return t ? t->instantiate(scene, position, parent, activate) : nullptr;
}

// Destroys every template, so pointers from get must not be used afterwards. Failed names are
// forgotten too, and the next get reads their files again.
void Templates::clearCache() { cache().clear(); }

} // namespace eng
