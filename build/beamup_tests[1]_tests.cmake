add_test([=[Smoke.EngineRunsFrames]=]  /work/main/build/beamup_tests [==[--gtest_filter=Smoke.EngineRunsFrames]==] --gtest_also_run_disabled_tests)
set_tests_properties([=[Smoke.EngineRunsFrames]=]  PROPERTIES WORKING_DIRECTORY /work/main/build SKIP_REGULAR_EXPRESSION [==[\[  SKIPPED \]]==] ENVIRONMENT [==[ALSOFT_DRIVERS=null]==])
set(  beamup_tests_TESTS Smoke.EngineRunsFrames)
