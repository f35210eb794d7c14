#pragma once
// JsonService: reads the service's JSON answers into plain records. The list answer is a top-level
// array; it is read through a one-member wrapper ({ "array": … }), the form record readers take.
// Nothing throws out of here: an answer that is not JSON, or not of the records' shape, reads as
// failed with one line in `error`.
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

    /// Reads `json`, a JSON array of T, into `out` (replaced). False, `out` empty and `error` set
    /// when it is not JSON, not an array, or an element is not a T.
    template <class T>
    static bool GetJsonArray(const std::string& json, std::vector<T>& out, std::string& error) {
        out.clear();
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
        try {
            out = nlohmann::json::parse(json).get<T>();
            return true;
        } catch (const nlohmann::json::exception& e) {
            error = std::string("the answer is not a record: ") + e.what();
            return false;
        }
    }
};
