/*
 * Lets a test check callback order, even across objects, by comparing one vector of strings: each
 * override hands its own name to a single recorder.
 */
#pragma once
// Probe: a behaviour that records every callback it gets, as "<name>.<callback>", into a shared log.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

struct Probe : engine::Behaviour {
    // Borrowed, not owned: the vector must outlive the probe, as OnDestroy writes to it too. Null
    // turns recording off.
    std::vector<std::string>* log = nullptr;
    std::string tagName;
    explicit Probe(std::vector<std::string>* l, std::string n) : log(l), tagName(std::move(n)) {}
    void Rec(const char* what) { if (log) log->push_back(tagName + "." + what); }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};
