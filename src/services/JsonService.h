#pragma once
// JsonService: reads the service's JSON answers into plain records. The list answer is a top-level
// array; it is read through a one-member wrapper ({ "array": … }), the form record readers take.
// Nothing throws out of here: an answer that is not JSON, or not of the records' shape, reads as
// failed with one line in `error`. An answer nested deeper than kMaxDepth lists and objects is
// refused before it is parsed: walks over a read answer recurse once a level, and 30000 levels
// fit in a 60 KB answer.
//
//   std::string error;
//   std::vector<CrossPromotionViewModel> list;
//   if (!JsonService::GetJsonArray(text, list, error)) engine::Log::Warning(error);

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class JsonService {
public:
    JsonService() = delete;

    /// The deepest nesting of lists and objects an answer may have (a promotion list has two).
    static constexpr int kMaxDepth = 64;

    /// Whether `json` nests lists and objects at most `maxDepth` deep, brackets inside texts
    /// not counted. Says nothing about whether it is JSON otherwise.
    static bool NestsAtMost(const std::string& json, int maxDepth = kMaxDepth) {
        int depth = 0;
        bool inText = false;
        for (size_t i = 0; i < json.size(); ++i) {
            const char c = json[i];
            if (inText) {
                if (c == '\\') ++i;
                else if (c == '"') inText = false;
            } else if (c == '"') {
                inText = true;
            } else if (c == '[' || c == '{') {
                if (++depth > maxDepth) return false;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        return true;
    }

    /// The one line an answer nested too deep is refused with.
    static std::string TooDeep() {
        return "the answer is nested deeper than " + std::to_string(kMaxDepth) + " lists and objects";
    }

    /// Reads `json`, a JSON array of T, into `out` (replaced). False, `out` empty and `error` set
    /// when it is not JSON, not an array, or an element is not a T.
    template <class T>
    static bool GetJsonArray(const std::string& json, std::vector<T>& out, std::string& error) {
        out.clear();
        if (!NestsAtMost(json, kMaxDepth - 1)) {   // one level goes to the wrapper
            error = TooDeep();
            return false;
        }
        try {
            const nlohmann::json wrapper = nlohmann::json::parse("{ \"array\": " + json + "}");
            const nlohmann::json& array = wrapper.at("array");
            if (!array.is_array()) {
                error = "the answer is not a list";
                return false;
            }
            out = array.get<std::vector<T>>();
            return true;
        } catch (const nlohmann::json::exception& e) {
            out.clear();
            error = std::string("the answer is not a list of records: ") + e.what();
            return false;
        }
    }

    /// Reads `json`, one JSON record, into `out`. False with `error` set when it does not read.
    template <class T>
    static bool GetJson(const std::string& json, T& out, std::string& error) {
        if (!NestsAtMost(json)) {
            error = TooDeep();
            return false;
        }
        try {
            out = nlohmann::json::parse(json).get<T>();
            return true;
        } catch (const nlohmann::json::exception& e) {
            error = std::string("the answer is not a record: ") + e.what();
            return false;
        }
    }
};
