#include "records/RecordMapping.h"

#include "records/RecordError.h"

namespace vornix::records {

const std::string& GameLibrary() {
    static const std::string name = "Vornix, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    return name;
}

// ---- Building ------------------------------------------------------------------------------

MemberType Int32Type() {
    return {BinaryType::Primitive, PrimitiveType::Int32, {}, -1};
}
MemberType SingleType() {
    return {BinaryType::Primitive, PrimitiveType::Single, {}, -1};
}
MemberType BoolType() {
    return {BinaryType::Primitive, PrimitiveType::Boolean, {}, -1};
}
MemberType StringType() {
    return {BinaryType::String, PrimitiveType::Int32, {}, -1};
}

MemberType ClassType(Document& doc, const std::string& className) {
    return {BinaryType::Class, PrimitiveType::Int32, className, doc.Library(GameLibrary())};
}

MemberType PrimitiveArrayType(PrimitiveType element) {
    return {BinaryType::PrimitiveArray, element, {}, -1};
}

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
    node.values.reserve(members.size());
    for (Member& m : members) {
        info.memberNames.push_back(std::move(m.name));
        info.memberTypes.push_back(std::move(m.type));
        node.values.push_back(std::move(m.value));
    }
    node.classIndex = doc.Class(std::move(info));
    return NodeRef{doc.AddNode(std::move(node))};
}

Value AddEnum(Document& doc, const std::string& enumName, int32_t value) {
    return AddObject(doc, enumName, {{"value__", Int32Type(), Primitive::Int32(value)}}, true);
}

Value AddInt32Array(Document& doc, std::span<const int32_t> values) {
    Node node;
    node.kind = NodeKind::PrimitiveArray;
    node.elementType = PrimitiveType::Int32;
    for (int32_t v : values) node.values.emplace_back(Primitive::Int32(v));
    return NodeRef{doc.AddNode(std::move(node))};
}

Value AddSingleArray(Document& doc, std::span<const float> values) {
    Node node;
    node.kind = NodeKind::PrimitiveArray;
    node.elementType = PrimitiveType::Single;
    for (float v : values) node.values.emplace_back(Primitive::Single(v));
    return NodeRef{doc.AddNode(std::move(node))};
}

Value AddStringArray(Document& doc, std::span<const std::optional<std::string>> values) {
    Node node;
    node.kind = NodeKind::StringArray;
    for (const auto& v : values) {
        if (v)
            node.values.emplace_back(*v);
        else
            node.values.emplace_back(Null{});
    }
    return NodeRef{doc.AddNode(std::move(node))};
}

Value AddObjectArray(Document& doc, const std::string& elementClass, std::vector<Value> elements) {
    Node node;
    node.kind = NodeKind::ClassArray;
    node.element = ClassType(doc, elementClass);
    node.values = std::move(elements);
    return NodeRef{doc.AddNode(std::move(node))};
}

// ---- Reading -------------------------------------------------------------------------------

namespace {

std::string At(const Node& node) {
    return " (the record at offset " + std::to_string(node.offset) + ")";
}

}  // namespace

std::optional<ObjectView> MappingReader::Root(const std::string& className) {
    if (std::holds_alternative<Null>(doc_.root)) return std::nullopt;
    return ObjectView(*this, Visit(doc_.root, className, "the root"));
}

const Node& MappingReader::Visit(const Value& v, const std::string& className,
                                 const std::string& where) {
    const auto* ref = std::get_if<NodeRef>(&v);
    if (!ref || ref->index >= doc_.nodes.size())
        throw RecordError("expected " + where + " to be a record of class " + className);
    const Node& node = doc_.nodes[ref->index];
    if (node.kind != NodeKind::Object)
        throw RecordError("expected " + where + " to be a record of class " + className +
                          ", found an array" + At(node));
    const ClassInfo& info = doc_.ClassOf(node);
    if (info.name != className)
        throw RecordError("expected " + where + " to be a record of class " + className +
                          ", found class " + info.name + At(node));
    if (info.library < 0 || doc_.libraries[info.library] != GameLibrary())
        throw RecordError("expected " + where + " to be a record of class " + className +
                          " from the game's library, found one from " +
                          (info.library < 0 ? std::string("the system library")
                                            : "\"" + doc_.libraries[info.library] + "\"") +
                          At(node));
    if (visited_[ref->index])
        throw RecordError(where + " refers to an object that is also used elsewhere" + At(node));
    visited_[ref->index] = true;
    return node;
}

int32_t MappingReader::EnumValue(const Node& node, const std::string& enumName,
                                 const std::string& where) {
    const ClassInfo& info = doc_.ClassOf(node);
    if (info.memberNames.size() != 1 || info.memberNames[0] != "value__" ||
        info.memberTypes[0].binary != BinaryType::Primitive ||
        info.memberTypes[0].primitive != PrimitiveType::Int32)
        throw RecordError("expected " + where + " to be a " + enumName +
                          " value with one 32-bit member value__" + At(node));
    return std::get<Primitive>(node.values[0]).AsInt32();
}

const std::string& ObjectView::ClassName() const {
    return reader_->doc_.ClassOf(*node_).name;
}

const Value* ObjectView::Find(std::string_view member, const MemberType** type) const {
    const ClassInfo& info = reader_->doc_.ClassOf(*node_);
    for (size_t i = 0; i < info.memberNames.size(); ++i) {
        if (info.memberNames[i] == member) {
            *type = &info.memberTypes[i];
            return &node_->values[i];
        }
    }
    return nullptr;
}

void ObjectView::Wrong(std::string_view member, const char* expected) const {
    throw RecordError("expected " + ClassName() + "." + std::string(member) + " to be " + expected +
                      At(*node_));
}

namespace {
const Primitive* PrimitiveOf(const Value* v, const MemberType* t, PrimitiveType want) {
    if (t->binary != BinaryType::Primitive || t->primitive != want) return nullptr;
    return std::get_if<Primitive>(v);
}
}  // namespace

void ObjectView::Get(std::string_view member, bool& out) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v) return;
    const Primitive* p = PrimitiveOf(v, t, PrimitiveType::Boolean);
    if (!p) Wrong(member, "a Boolean");
    out = p->AsBool();
}

void ObjectView::Get(std::string_view member, int32_t& out) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v) return;
    const Primitive* p = PrimitiveOf(v, t, PrimitiveType::Int32);
    if (!p) Wrong(member, "a 32-bit integer");
    out = p->AsInt32();
}

void ObjectView::Get(std::string_view member, float& out) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v) return;
    const Primitive* p = PrimitiveOf(v, t, PrimitiveType::Single);
    if (!p) Wrong(member, "a single-precision float");
    out = p->AsSingle();
}

void ObjectView::Get(std::string_view member, std::string& out) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v) return;
    if (t->binary != BinaryType::String) Wrong(member, "a string");
    if (const auto* s = std::get_if<std::string>(v))
        out = *s;
    else
        out.clear();
}

const Node* ObjectView::Array(std::string_view member, NodeKind kind, const char* expected) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v) return nullptr;
    if (std::holds_alternative<Null>(*v)) return nullptr;
    const auto* ref = std::get_if<NodeRef>(v);
    if (!ref) Wrong(member, expected);
    const Node& node = reader_->doc_.nodes[ref->index];
    if (node.kind != kind) Wrong(member, expected);
    if (reader_->visited_[ref->index])
        throw RecordError(ClassName() + "." + std::string(member) +
                          " refers to an array that is also used elsewhere" + At(node));
    reader_->visited_[ref->index] = true;
    return &node;
}

void ObjectView::Get(std::string_view member, std::vector<int32_t>& out) const {
    const MemberType* t;
    if (!Find(member, &t)) return;
    out.clear();
    const Node* a = Array(member, NodeKind::PrimitiveArray, "an array of 32-bit integers");
    if (!a) return;
    if (a->elementType != PrimitiveType::Int32) Wrong(member, "an array of 32-bit integers");
    out.reserve(a->values.size());
    for (const Value& e : a->values) out.push_back(std::get<Primitive>(e).AsInt32());
}

void ObjectView::Get(std::string_view member, std::array<float, 3>& out) const {
    const Node* a = Array(member, NodeKind::PrimitiveArray, "an array of three floats");
    if (!a) return;
    if (a->elementType != PrimitiveType::Single || a->values.size() != 3)
        Wrong(member, "an array of three floats");
    for (size_t i = 0; i < 3; ++i) out[i] = std::get<Primitive>(a->values[i]).AsSingle();
}

void ObjectView::Get(std::string_view member, std::vector<std::optional<std::string>>& out) const {
    const MemberType* t;
    if (!Find(member, &t)) return;
    out.clear();
    const Node* a = Array(member, NodeKind::StringArray, "an array of strings");
    if (!a) return;
    out.reserve(a->values.size());
    for (const Value& e : a->values) {
        if (const auto* s = std::get_if<std::string>(&e))
            out.emplace_back(*s);
        else
            out.emplace_back(std::nullopt);
    }
}

void ObjectView::GetEnum(std::string_view member, const std::string& enumName, int32_t& out) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v) return;
    if (t->binary != BinaryType::Class || std::holds_alternative<Null>(*v))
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
    out.reserve(a->values.size());
    for (const Value& e : a->values) {
        if (std::holds_alternative<Null>(e))
            throw RecordError("expected " + where + " to be a " + enumName + " value, found null" +
                              At(*a));
        out.push_back(reader_->EnumValue(reader_->Visit(e, enumName, where), enumName, where));
    }
}

std::optional<ObjectView> ObjectView::GetObject(std::string_view member,
                                                const std::string& className) const {
    const MemberType* t;
    const Value* v = Find(member, &t);
    if (!v || std::holds_alternative<Null>(*v)) return std::nullopt;
    if (t->binary != BinaryType::Class) Wrong(member, ("a " + className + " record").c_str());
    return ObjectView(*reader_,
                      reader_->Visit(*v, className, ClassName() + "." + std::string(member)));
}

std::optional<std::vector<std::optional<ObjectView>>> ObjectView::GetObjectArray(
    std::string_view member, const std::string& elementClass) const {
    const MemberType* t;
    if (!Find(member, &t)) return std::nullopt;
    std::vector<std::optional<ObjectView>> out;
    const Node* a =
        Array(member, NodeKind::ClassArray, ("an array of " + elementClass + " records").c_str());
    if (!a) return out;
    const std::string where = ClassName() + "." + std::string(member) + " element";
    out.reserve(a->values.size());
    for (const Value& e : a->values) {
        if (std::holds_alternative<Null>(e))
            out.emplace_back(std::nullopt);
        else
            out.emplace_back(ObjectView(*reader_, reader_->Visit(e, elementClass, where)));
    }
    return out;
}

}  // namespace vornix::records
