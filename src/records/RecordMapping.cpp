/*
 * Turns the game's records into documents and documents back into records. The building half
 * appends nodes, text, classes and libraries to a Document and hands back a Value for the
 * enclosing object or array to take, so children are added before their parents. The reading half
 * starts at MappingReader::Root and descends through ObjectView and ObjectArray, which point into
 * the document and share one reader. Objects are entered through Visit, which checks class and
 * library, and arrays through ObjectView::Array; both mark the node in visited_, so a node can be
 * taken once per reader.
 */
#include "records/RecordMapping.h"

#include "records/RecordError.h"

namespace vornix::records {

// Reading compares this whole string with the library stored in the file, so changing any part of
// it makes records saved under the old name fail in Visit.
const std::string& GameLibrary() {
    static const std::string name = "Vornix, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    return name;
}

// ---- Building ------------------------------------------------------------------------------

MemberType Int32Type() {
    // The last field is a library index; -1 stands for none, as in the other types here that name
    // no class.
    return {BinaryType::Primitive, PrimitiveType::Int32, {}, -1};
}
MemberType SingleType() {
    return {BinaryType::Primitive, PrimitiveType::Single, {}, -1};
}
MemberType BoolType() {
    return {BinaryType::Primitive, PrimitiveType::Boolean, {}, -1};
}
MemberType StringType() {
    // The Int32 only fills the field: a string member has no primitive type, and the writer stores
    // no extra type information for it.
    return {BinaryType::String, PrimitiveType::Int32, {}, -1};
}

// The library index belongs to `doc`, so the result has meaning only within that same document.
MemberType ClassType(Document& doc, const std::string& className) {
    return {BinaryType::Class, PrimitiveType::Int32, className, doc.Library(GameLibrary())};
}

MemberType PrimitiveArrayType(PrimitiveType element) {
    return {BinaryType::PrimitiveArray, element, {}, -1};
}

// Splits the members into a class description (names and types) and a list of values, all in the
// order given; entry i of each list belongs to the same member. With inPlace set the result may be
// referred to from one place only, since the writer puts the object where that reference stands.
Value AddObject(Document& doc, const std::string& className, std::vector<Member> members,
                bool inPlace) {
    ClassInfo info;
    info.name = className;
    info.library = doc.Library(GameLibrary());
    Node node;
    node.kind = NodeKind::Object;
    node.inPlace = inPlace;
    info.memberNames.reserve(members.size());
    info.memberTypes.reserve(members.size());
    std::vector<Value> values;
    values.reserve(members.size());
    for (Member& m : members) {
        info.memberNames.push_back(std::move(m.name));
        info.memberTypes.push_back(std::move(m.type));
        // Text enters the document here and is replaced by a Value, while any other value passes
        // through as it is.
        values.push_back(m.value.isText ? doc.AddString(m.value.text) : m.value.value);
    }
    node.classIndex = doc.Class(std::move(info));
    return NodeRef{doc.AddNode(node, values)};
}

// Every call makes a new object, which matters because it is in place: using one returned Value
// for two members makes the writer throw.
Value AddEnum(Document& doc, const std::string& enumName, int32_t value) {
    return AddObject(doc, enumName, {{"value__", Int32Type(), Primitive::Int32(value)}}, true);
}

// Creates the array at its full length and then fills it, so an empty span gives a reference to an
// array of length 0, not null.
Value AddInt32Array(Document& doc, std::span<const int32_t> values) {
    const uint32_t n = doc.AddPrimitiveArray(PrimitiveType::Int32, values.size());
    for (size_t i = 0; i < values.size(); ++i)
        doc.SetElement(doc.nodes[n], i, Primitive::Int32(values[i]));
    return NodeRef{n};
}

Value AddSingleArray(Document& doc, std::span<const float> values) {
    const uint32_t n = doc.AddPrimitiveArray(PrimitiveType::Single, values.size());
    for (size_t i = 0; i < values.size(); ++i)
        doc.SetElement(doc.nodes[n], i, Primitive::Single(values[i]));
    return NodeRef{n};
}

// An entry without text is stored as Null, so it stays distinct from an empty string and the
// positions of the others do not shift.
Value AddStringArray(Document& doc, std::span<const std::optional<std::string>> values) {
    Node node;
    node.kind = NodeKind::StringArray;
    const uint32_t n = doc.AddNode(node, values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Added one by one: the text may move, the values stay where they are.
        const Value v = values[i] ? doc.AddString(*values[i]) : Value(Null{});
        doc.Values(doc.nodes[n])[i] = v;
    }
    return NodeRef{n};
}

// The elements must already be in the document. The class named here is the declared element type,
// which is kept apart from each object's own class.
Value AddObjectArray(Document& doc, const std::string& elementClass, std::vector<Value> elements) {
    Node node;
    node.kind = NodeKind::ClassArray;
    node.element = doc.ElementType(ClassType(doc, elementClass));
    return NodeRef{doc.AddNode(node, elements)};
}

// ---- Reading -------------------------------------------------------------------------------

namespace {

std::string At(const Node& node) {
    return " (the record at offset " + std::to_string(node.offset) + ")";
}

}  // namespace

// Visit marks the root as used, so a second call on the same reader throws instead of giving
// another view.
std::optional<ObjectView> MappingReader::Root(const std::string& className) {
    if (doc_.root.IsNull()) return std::nullopt;
    return ObjectView(*this, Visit(doc_.root, className, "the root"));
}

// The checks run from the outside in: a node at all, an object and not an array, the right class
// name, the right library, not yet taken. The mark is set only after the last one, and the
// returned reference points into the document.
const Node& MappingReader::Visit(const Value& v, const std::string& className,
                                 const std::string& where) {
    if (!v.IsNode() || v.index >= doc_.nodes.size())
        throw RecordError("expected " + where + " to be a record of class " + className);
    const Node& node = doc_.nodes[v.index];
    if (node.kind != NodeKind::Object)
        throw RecordError("expected " + where + " to be a record of class " + className +
                          ", found an array" + At(node));
    const ClassInfo& info = doc_.ClassOf(node);
    if (info.name != className)
        throw RecordError("expected " + where + " to be a record of class " + className +
                          ", found class " + info.name + At(node));
    if (!FromGameLibrary(info))
        throw RecordError("expected " + where + " to be a record of class " + className +
                          " from the game's library, found one from " +
                          (info.library < 0 ? std::string("the system library")
                                            : "\"" + doc_.libraries[info.library] + "\"") +
                          At(node));
    if (visited_[v.index])
        throw RecordError(where + " refers to an object that is also used elsewhere" + At(node));
    visited_[v.index] = true;
    return node;
}

// Once a class has matched by name its library index is remembered, and later classes with that
// index need only an integer compare. The name is still compared for other indices, as a file may
// list the same library twice: with the name at 0 and 2 and 0 remembered, a class from 2 still
// passes. The early return for negative indices also keeps a system class from matching the
// initial -1.
bool MappingReader::FromGameLibrary(const ClassInfo& info) {
    if (info.library < 0) return false;
    if (gameLibrary_ < 0 && doc_.libraries[info.library] == GameLibrary())
        gameLibrary_ = info.library;
    return info.library == gameLibrary_ || doc_.libraries[info.library] == GameLibrary();
}

// Checks the shape of the enumeration's class before reading slot 0. The class name and library
// were already checked by Visit, which the callers run first.
int32_t MappingReader::EnumValue(const Node& node, const std::string& enumName,
                                 const std::string& where) {
    const ClassInfo& info = doc_.ClassOf(node);
    if (info.memberNames.size() != 1 || info.memberNames[0] != "value__" ||
        info.memberTypes[0].binary != BinaryType::Primitive ||
        info.memberTypes[0].primitive != PrimitiveType::Int32)
        throw RecordError("expected " + where + " to be a " + enumName +
                          " value with one 32-bit member value__" + At(node));
    const Value& v = doc_.Values(node)[0];
    if (!v.IsPrimitive())
        throw RecordError("expected " + where + " to be a " + enumName + " value" + At(node));
    return v.AsPrimitive().AsInt32();
}

const std::string& ObjectView::ClassName() const {
    return reader_->doc_.ClassOf(*node_).name;
}

// Searches the members in a circle from next_. With members a, b, c, finding a sets next_ to 1, so
// b is hit at the first compare; after c it is 3, past the end, and the search starts at 0 again.
// A missing member costs one full round and leaves next_ and `type` as they were.
const Value* ObjectView::Find(std::string_view member, const MemberType** type) const {
    const ClassInfo& info = reader_->doc_.ClassOf(*node_);
    const size_t count = info.memberNames.size();
    // Records read their members in the order they write them: try the one after the last first.
    size_t i = next_ < count ? next_ : 0;
    for (size_t k = 0; k < count; ++k) {
        if (info.memberNames[i] == member) {
            next_ = i + 1;
            *type = &info.memberTypes[i];
            return &reader_->doc_.values[node_->first + i];
        }
        if (++i == count) i = 0;
    }
    return nullptr;
}

void ObjectView::Wrong(std::string_view member, const char* expected) const {
    throw RecordError("expected " + ClassName() + "." + std::string(member) + " to be " + expected +
                      At(*node_));
}

namespace {
// Both the declared type and the stored value must fit. There is no conversion, so an Int32 member
// read as a float gives nullopt and the getter throws.
std::optional<Primitive> PrimitiveOf(const Value* v, const MemberType* t, PrimitiveType want) {
    if (t->binary != BinaryType::Primitive || t->primitive != want || !v->IsPrimitive())
        return std::nullopt;
    return v->AsPrimitive();
}
}  // namespace

void ObjectView::Get(std::string_view member, bool& out) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    // `t` is set only when Find returns a value, so this test has to come before any use of it;
    // the other getters depend on the same order.
    if (!v) return;
    const std::optional<Primitive> p = PrimitiveOf(v, t, PrimitiveType::Boolean);
    if (!p) Wrong(member, "a Boolean");
    out = p->AsBool();
}

void ObjectView::Get(std::string_view member, int32_t& out) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v) return;
    const std::optional<Primitive> p = PrimitiveOf(v, t, PrimitiveType::Int32);
    if (!p) Wrong(member, "a 32-bit integer");
    out = p->AsInt32();
}

void ObjectView::Get(std::string_view member, float& out) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v) return;
    const std::optional<Primitive> p = PrimitiveOf(v, t, PrimitiveType::Single);
    if (!p) Wrong(member, "a single-precision float");
    out = p->AsSingle();
}

void ObjectView::Get(std::string_view member, std::string& out) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v) return;
    // Only the declared type is tested, so a null in a string member passes and does not count as
    // the wrong kind.
    if (t->binary != BinaryType::String) Wrong(member, "a string");
    out = reader_->doc_.Text(*v);
}

// Gives nullptr both for an absent member and for a null one, so callers that treat the two
// differently call Find first. A found array is marked as used: reading the same array member
// twice through one reader throws, while plain values can be read again.
const Node* ObjectView::Array(std::string_view member, NodeKind kind, const char* expected) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v) return nullptr;
    if (v->IsNull()) return nullptr;
    if (!v->IsNode()) Wrong(member, expected);
    const Node& node = reader_->doc_.nodes[v->index];
    if (node.kind != kind) Wrong(member, expected);
    if (reader_->visited_[v->index])
        throw RecordError(ClassName() + "." + std::string(member) +
                          " refers to an array that is also used elsewhere" + At(node));
    reader_->visited_[v->index] = true;
    return &node;
}

void ObjectView::Get(std::string_view member, std::vector<int32_t>& out) const {
    const MemberType* t;
    // An absent member returns before the clear and keeps the default; a null one goes on and
    // leaves `out` empty.
    if (!Find(member, &t)) return;
    out.clear();
    const Node* a = Array(member, NodeKind::PrimitiveArray, "an array of 32-bit integers");
    if (!a) return;
    // Array checks only the kind of node, so the element type is checked here.
    if (a->elementType != PrimitiveType::Int32) Wrong(member, "an array of 32-bit integers");
    out.reserve(a->count);
    for (size_t i = 0; i < a->count; ++i) out.push_back(reader_->doc_.Element(*a, i).AsInt32());
}

// Three floats cannot be empty, so absent and null alike leave the defaults here. The length is
// tested before the first write, which keeps `out` from ending up half changed.
void ObjectView::Get(std::string_view member, std::array<float, 3>& out) const {
    const Node* a = Array(member, NodeKind::PrimitiveArray, "an array of three floats");
    if (!a) return;
    if (a->elementType != PrimitiveType::Single || a->count != 3)
        Wrong(member, "an array of three floats");
    for (size_t i = 0; i < 3; ++i) out[i] = reader_->doc_.Element(*a, i).AsSingle();
}

void ObjectView::Get(std::string_view member, std::vector<std::optional<std::string>>& out) const {
    const MemberType* t;
    if (!Find(member, &t)) return;
    out.clear();
    const Node* a = Array(member, NodeKind::StringArray, "an array of strings");
    if (!a) return;
    const std::span<const Value> values = reader_->doc_.Values(*a);
    out.reserve(values.size());
    for (const Value& e : values) {
        if (e.IsString())
            out.emplace_back(std::string(reader_->doc_.Text(e)));
        else
            out.emplace_back(std::nullopt);
    }
}

void ObjectView::GetEnum(std::string_view member, const std::string& enumName, int32_t& out) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v) return;
    // An enumeration has no null form, so null is refused here where GetObject would give nullopt.
    if (t->binary != BinaryType::Class || v->IsNull())
        Wrong(member, ("a " + enumName + " value").c_str());
    const std::string where = ClassName() + "." + std::string(member);
    out = reader_->EnumValue(reader_->Visit(*v, enumName, where), enumName, where);
}

void ObjectView::GetEnumArray(std::string_view member, const std::string& enumName,
                              std::vector<int32_t>& out) const {
    const MemberType* t;
    if (!Find(member, &t)) return;
    out.clear();
    const Node* a = Array(member, NodeKind::ClassArray, ("an array of " + enumName).c_str());
    if (!a) return;
    const std::string where = ClassName() + "." + std::string(member) + " element";
    const std::span<const Value> values = reader_->doc_.Values(*a);
    out.reserve(values.size());
    for (const Value& e : values) {
        if (e.IsNull())
            throw RecordError("expected " + where + " to be a " + enumName + " value, found null" +
                              At(*a));
        // Each element is an object of its own and goes through Visit, so two slots that refer to
        // the same value object throw.
        out.push_back(reader_->EnumValue(reader_->Visit(e, enumName, where), enumName, where));
    }
}

std::optional<ObjectView> ObjectView::GetObject(std::string_view member,
                                                const std::string& className) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    // Null is accepted before the declared type is looked at.
    if (!v || v->IsNull()) return std::nullopt;
    if (t->binary != BinaryType::Class) Wrong(member, ("a " + className + " record").c_str());
    return ObjectView(*reader_,
                      reader_->Visit(*v, className, ClassName() + "." + std::string(member)));
}

std::optional<std::vector<std::optional<ObjectView>>> ObjectView::GetObjectArray(
    std::string_view member, const std::string& elementClass) const {
    // Takes each element through At once, in order; one bad element throws and no list is
    // returned.
    const auto objects = GetObjects(member, elementClass);
    if (!objects) return std::nullopt;
    std::vector<std::optional<ObjectView>> out;
    out.reserve(objects->Size());
    for (size_t i = 0; i < objects->Size(); ++i) out.push_back(objects->At(i));
    return out;
}

std::optional<ObjectArray> ObjectView::GetObjects(std::string_view member,
                                                  const std::string& elementClass) const {
    const MemberType* t;
    if (!Find(member, &t)) return std::nullopt;
    const Node* a =
        Array(member, NodeKind::ClassArray, ("an array of " + elementClass + " records").c_str());
    // A null array becomes an empty span, which keeps it apart from the nullopt for an absent
    // member. The span points into the document, and elements are checked in At, so a wrong one
    // shows only when it is reached.
    return ObjectArray(*reader_, a ? reader_->doc_.Values(*a) : std::span<const Value>(),
                       elementClass, ClassName() + "." + std::string(member) + " element");
}

// `i` must be below Size(). Taking the same non-null element again throws, because Visit has
// marked it.
std::optional<ObjectView> ObjectArray::At(size_t i) const {
    const Value& e = elements_[i];
    if (e.IsNull()) return std::nullopt;
    return ObjectView(*reader_, reader_->Visit(e, elementClass_, where_));
}

}  // namespace vornix::records
