// The named view of an AI record: reads and writes by name reach the typed fields.
#include <string>

#include "runtime/script_error.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {

using runtime::Value;

namespace {

double* numberField(AiProperties& p, std::string_view key) {
  struct Field {
    std::string_view name;
    double AiProperties::*field;
  };
  static constexpr Field kFields[] = {
      {"myID", &AiProperties::myID},
      {"skillID", &AiProperties::skillID},
      {"speed", &AiProperties::speed},
      {"speedScale", &AiProperties::speedScale},
      {"activityValue", &AiProperties::activityValue},
      {"bornDir", &AiProperties::bornDir},
      {"bornX", &AiProperties::bornX},
      {"bornY", &AiProperties::bornY},
      {"camp", &AiProperties::camp},
      {"targetID", &AiProperties::targetID},
  };
  for (const Field& f : kFields) {
    if (f.name == key)
      return &(p.*f.field);
  }
  return nullptr;
}

// A typed number field cannot hold anything else: the script is told, and the field keeps its
// value.
void setNumber(double& field, std::string_view key, const Value& value) {
  if (!value.isNumber())
    throw runtime::ScriptError("AI record field " + std::string(key) + " takes a number");
  field = value.number();
}

void refuseReplace(std::string_view key) {
  throw runtime::ScriptError("AI record field " + std::string(key) + " cannot be replaced");
}

}  // namespace

bool PropertysHook::get(std::string_view key, Value& out) const {
  double* field = numberField(p_, key);
  if (!field)
    return false;
  out = Value(*field);
  return true;
}

bool PropertysHook::set(std::string_view key, const Value& value) {
  double* field = numberField(p_, key);
  if (!field)
    return false;
  setNumber(*field, key, value);
  return true;
}

bool RecordHook::get(std::string_view key, Value& out) const {
  if (key == "propertys") {
    out = Value(rec_.propertys.own);
  } else if (key == "atkBeginTime") {
    out = Value(rec_.atkBeginTime);
  } else if (key == "eventPropertys") {
    out = Value(rec_.eventPropertys);
  } else if (key == "isClearAllAction") {
    out = Value(rec_.isClearAllAction);
  } else if (key == "isCanDeadAutoTalk") {
    out = Value(rec_.isCanDeadAutoTalk);
  } else {
    return false;
  }
  return true;
}

bool RecordHook::set(std::string_view key, const Value& value) {
  if (key == "propertys" || key == "eventPropertys") {
    refuseReplace(key);
  } else if (key == "atkBeginTime") {
    setNumber(rec_.atkBeginTime, key, value);
  } else if (key == "isClearAllAction") {
    rec_.isClearAllAction = value.truthy();
  } else if (key == "isCanDeadAutoTalk") {
    rec_.isCanDeadAutoTalk = value.truthy();
  } else {
    return false;
  }
  return true;
}

AiRecord::AiRecord() {
  propertys.own->setHook(&propertysHook_);
  view->setHook(&recordHook_);
}

// A script may keep the tables after the record goes: they stop showing it.
AiRecord::~AiRecord() {
  propertys.own->setHook(nullptr);
  view->setHook(nullptr);
}

}  // namespace arpg::script::ai_obj
