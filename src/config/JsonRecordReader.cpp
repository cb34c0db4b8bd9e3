/*
 * Walks a JSON text once and fills a record through its schema, dropping broken rows rather than
 * the whole table. Read hands a Filler to the scanner, whose events push a frame for each object
 * or list the schema accepts and pop it at its end; scalars go to the top frame. A fault inside a
 * row is held until the row ends, when the row is dropped with one log line; faults elsewhere are
 * logged at once. Either way Read returns false, though the good rows stay in the record.
 */
#include "config/JsonRecordReader.h"

#include <bit>
#include <string>
#include <vector>

#include "config/JsonScanner.h"
#include "framework/Debugger.h"

namespace {

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The parser's event sink: a stack of the records and lists being filled.
class Filler : public JsonScanner::Handler {
public:
    Filler(std::string_view source, const JsonSchema& schema, void* root)
        : source_(source), schema_(schema), root_(root) {
        frames_.reserve(8);
    }

    bool clean() const { return clean_; }

    bool Null() override { return Scalar(nullptr); }
    bool Bool(bool b) override {
        JsonValue v;
        v.kind = JsonValue::Kind::Bool;
        v.b = b;
        return Scalar(&v);
    }
    bool Int(int64_t i) override {
        JsonValue v;
        v.kind = JsonValue::Kind::Int;
        v.i = i;
        return Scalar(&v);
    }
    bool UInt(uint64_t u) override {
        JsonValue v;
        v.kind = JsonValue::Kind::UInt;
        v.u = u;
        return Scalar(&v);
    }
    bool Float(double f) override {
        JsonValue v;
        v.kind = JsonValue::Kind::Float;
        v.f = f;
        return Scalar(&v);
    }
    bool String(std::string_view s) override {
        JsonValue v;
        v.kind = JsonValue::Kind::String;
        v.s = s;
        return Scalar(&v);
    }
    bool Key(std::string_view k) override {
        if (skip_ > 0) return true;
        Frame& top = frames_.back();
        // An unknown key gives a negative member, which makes its value pass unread and without an
        // error; previous then keeps the last known member.
        top.member = top.schema->Find(k, top.previous);
        if (top.member >= 0) top.previous = top.member;
        return true;
    }

    bool StartObject() override {
        if (skip_ > 0) return ++skip_, true;
        if (frames_.empty()) {
            frames_.push_back(Frame{Frame::Kind::Object, root_, &schema_});
            return true;
        }
        Frame& top = frames_.back();
        if (top.kind == Frame::Kind::Object) {
            // No member takes an object directly: under a known key it is a fault, under an
            // unknown one it is just skipped.
            if (top.member >= 0) Fail(std::string(" is not ") + Member(top).expected, true);
            skip_ = 1;
            return true;
        }
        if (!top.list->elementSchema) {
            Fail(std::string(" is not ") + top.list->expected, true);
            ++top.count;
            skip_ = 1;
            return true;
        }
        // The frame keeps the new element's address. That holds because the list gets its next
        // element only after this frame is popped.
        void* child = top.list->appendRecord(top.target);
        ++top.count;
        frames_.push_back(Frame{Frame::Kind::Object, child, &top.list->elementSchema()});
        frames_.back().element = true;
        if (frames_.size() == kRowDepth) StartRow();
        return true;
    }

    bool EndObject() override {
        if (skip_ > 0) return --skip_, true;
        Frame& top = frames_.back();
        // Required bits not yet seen, the lowest one being reported: mask 101 with seen 100 leaves
        // 001, member 0. A null or wrongly typed value never sets its bit. This check must precede
        // EndRow, which decides whether the row stays.
        if (const uint64_t missing = top.schema->requiredMask & ~top.seen) {
            const std::string key(top.schema->members[std::countr_zero(missing)].key);
            if (frames_.size() == 1) {
                Log(std::string("no ") + key);
            } else {
                // The path is empty for the row itself, giving "no id"; a nested record gives
                // "fortressscene[0] has no fieldId", and that fault costs the whole row.
                const std::string path = Path(false);
                Fail(path.empty() ? "no " + key : " has no " + key, false);
            }
        }
        if (frames_.size() == kRowDepth) EndRow();
        frames_.pop_back();
        return true;
    }

    bool StartArray() override {
        if (skip_ > 0) return ++skip_, true;
        if (frames_.empty()) {
            Log("the text is not a JSON object");
            return false;
        }
        Frame& top = frames_.back();
        if (top.kind == Frame::Kind::Object) {
            if (top.member < 0) {
                skip_ = 1;
                return true;
            }
            const JsonMember& m = Member(top);
            if (!m.openList) {
                Fail(std::string(" is not ") + m.expected, true);
                skip_ = 1;
                return true;
            }
            void* list = m.openList(top.target);
            // An opened list counts as seen, so an empty array satisfies a required key. This
            // comes before push_back, which may move the frames and leave top dangling.
            MarkSeen(top);
            frames_.push_back(Frame{Frame::Kind::List, list, nullptr, m.list});
            return true;
        }
        Fail(std::string(" is not ") + (top.list->elementSchema ? "an object" : "a value"), true);
        ++top.count;
        skip_ = 1;
        return true;
    }

    bool EndArray() override {
        if (skip_ > 0) return --skip_, true;
        frames_.pop_back();
        return true;
    }

    // Rows finished before the break stay in the record.
    void Error(std::size_t offset, const std::string& what) override {
        clean_ = false;
        Debugger::LogError(std::string(source_) + " is not valid JSON: " + what + " at byte " +
                           std::to_string(offset));
        // The row being read when the text broke off is incomplete: drop it.
        if (frames_.size() >= kRowDepth) frames_[kRowDepth - 2].list->dropLast(frames_[kRowDepth - 2].target);
        frames_.clear();
    }

private:
    // root object, the root's list, a row.
    static constexpr std::size_t kRowDepth = 3;

    // Objects and lists alternate on the stack, as an object directly under a key and an array
    // directly in a list are refused. The third frame is therefore always a row.
    struct Frame {
        enum class Kind { Object, List };
        Kind kind;
        void* target;
        const JsonSchema* schema = nullptr;
        const JsonListOps* list = nullptr;
        int member = -1;
        int previous = -1;
        uint64_t seen = 0;
        bool element = false;
        // Counts rejected elements too, so logged indexes match positions in the file.
        std::size_t count = 0;
    };

    static const JsonMember& Member(const Frame& f) { return f.schema->members[f.member]; }
    // Only the first 64 members can be required, so only those are tracked.
    static void MarkSeen(Frame& f) {
        // Shifting a 64-bit value by 64 or more is undefined, hence the bound.
        if (f.member < 64) f.seen |= uint64_t{1} << f.member;
    }

    bool Scalar(const JsonValue* v) {
        if (skip_ > 0) return true;
        if (frames_.empty()) {
            Log("the text is not a JSON object");
            return false;
        }
        Frame& top = frames_.back();
        if (top.kind == Frame::Kind::Object) {
            if (top.member < 0 || !v) return true;  // unknown key, or null: the default stays
            const JsonMember& m = Member(top);
            // A member without a setter accepts no scalar at all.
            const JsonSet result = m.set ? m.set(top.target, *v) : JsonSet::WrongType;
            if (result == JsonSet::Ok) {
                MarkSeen(top);
            } else {
                Fail(result == JsonSet::OutOfRange ? std::string(" is out of range")
                                                   : std::string(" is not ") + m.expected,
                     true);
            }
            return true;
        }
        // Unlike a null member, a null list element is a fault.
        const JsonSet result =
            v && top.list->appendScalar ? top.list->appendScalar(top.target, *v) : JsonSet::WrongType;
        if (result != JsonSet::Ok) {
            const char* expected = top.list->elementSchema ? "an object" : "a value";
            Fail(result == JsonSet::OutOfRange ? std::string(" is out of range")
                                               : std::string(" is not ") + expected,
                 true);
        }
        // Counted after Fail, whose path uses the count as the index of the current element.
        ++top.count;
        return true;
    }

    // Where the reader stands, from the row (or the root when outside any row) down to the value
    // being read; `withCurrent` adds the key or index of the value itself.
    std::string Path(bool withCurrent) const {
        std::string path;
        // Inside a row the path starts at the row, since EndRow adds the list's key and the row's
        // index itself.
        const std::size_t from = frames_.size() >= kRowDepth ? kRowDepth - 1 : 0;
        for (std::size_t i = from; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            const bool last = i + 1 == frames_.size();
            if (last && !withCurrent) break;
            if (f.kind == Frame::Kind::Object) {
                if (f.member >= 0) {
                    if (!path.empty()) path += '.';
                    path += Member(f).key;
                }
            } else {
                // An open element was counted when it started; a scalar element not yet.
                path += '[' + std::to_string(last ? f.count : f.count - 1) + ']';
            }
        }
        return path;
    }

    void Fail(const std::string& what, bool withCurrent) {
        const std::string text = Path(withCurrent) + what;
        if (frames_.size() < kRowDepth) {
            Log(text);
            return;
        }
        // Just the first fault is kept, so one row gives one log line.
        if (!rowFailed_) {
            rowFailed_ = true;
            rowReason_ = text;
        }
    }

    void StartRow() {
        rowFailed_ = false;
        rowReason_.clear();
    }

    void EndRow() {
        if (!rowFailed_) return;
        const Frame& list = frames_[kRowDepth - 2];
        list.list->dropLast(list.target);
        const Frame& root = frames_[0];
        // The row was counted when it started, hence the minus one: a second row without an id
        // logs "feeds[1] skipped: no id".
        Log(std::string(Member(root).key) + '[' + std::to_string(list.count - 1) +
            "] skipped: " + rowReason_);
        rowFailed_ = false;
    }

    void Log(const std::string& text) {
        clean_ = false;
        Debugger::LogError(std::string(source_) + ": " + text);
    }

    std::string_view source_;
    const JsonSchema& schema_;
    void* root_;
    std::vector<Frame> frames_;
    // Nesting depth inside an ignored value, 0 when reading normally: for {"a":[1]} under an
    // unknown key it runs 1, 2, 1, 0.
    int skip_ = 0;
    bool rowFailed_ = false;
    std::string rowReason_;
    bool clean_ = true;
};

}  // namespace

bool JsonRecordReader::Read(std::string_view text, std::string_view source, const JsonSchema& schema,
                            void* record) {
    if (IsBlank(text)) {
        Debugger::LogError(std::string(source) + " holds no text");
        return false;
    }
    Filler filler(source, schema, record);
    const bool parsed = JsonScanner::Scan(text, filler);
    // Both tests are needed: a well-formed text can still have lost rows.
    return parsed && filler.clean();
}
