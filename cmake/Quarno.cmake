# Shared build rules of the quarno modules.

function(quarno_add_subdirectories parent)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${parent}"
       "${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${parent}/${child}/CMakeLists.txt")
      add_subdirectory("${parent}/${child}")
    endif()
  endforeach()
endfunction()

add_library(quarno_warnings INTERFACE)
target_compile_options(quarno_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
if(QUARNO_WERROR)
  target_compile_options(quarno_warnings INTERFACE -Werror)
endif()
if(QUARNO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QUARNO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(QUARNO_FUZZ)
  # Every library gets coverage counters; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quarno_add_library(Name [EXCLUDE regex] [PUBLIC deps...] [PRIVATE deps...])
# Sources are every .cpp below the module folder except those matching EXCLUDE;
# headers are included as "Module/Header.h".
function(quarno_add_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/Sources")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE quarno_warnings ${ARG_PRIVATE})
endfunction()

# quarno_add_test_suite(Name [QT_MAIN] [GUI_SESSION] [GUI_SETUP script] [SLOW filter] [LABELS l...]
#                       [ENVIRONMENT k=v...] LINK deps...)
# One GoogleTest program per test folder; every test case becomes its own CTest test.
# QT_MAIN runs the tests inside a QApplication (offscreen unless the environment says
# otherwise, Qt's test mode for standard paths, the C locale).
# GUI_SESSION (implies QT_MAIN) runs the whole program as one CTest test labelled "gui" inside
# a private desktop session (scripts/gui-session: Xvfb, openbox, trayer, a D-Bus session bus).
# GUI_SETUP (with GUI_SESSION) is a script that prepares the session and then runs its arguments.
# SLOW is a GoogleTest filter (A*:B.C) of test cases that also get the label "slow".
function(quarno_add_test_suite name)
  cmake_parse_arguments(ARG "QT_MAIN;GUI_SESSION" "SLOW;GUI_SETUP" "LINK;LABELS;ENVIRONMENT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_QT_MAIN OR ARG_GUI_SESSION)
    target_link_libraries(${name} PRIVATE quarno_warnings ${ARG_LINK} QuarnoQtTestMain GTest::gmock GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE quarno_warnings ${ARG_LINK} GTest::gmock GTest::gtest_main)
  endif()
  set(labels ${ARG_LABELS})
  if(ARG_GUI_SESSION)
    list(APPEND labels gui)
  endif()
  set(props "")
  if(labels)
    list(APPEND props LABELS "${labels}")
  endif()
  if(ARG_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_GUI_SESSION)
    add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/scripts/gui-session" ${ARG_GUI_SETUP} "$<TARGET_FILE:${name}>")
    if(props)
      set_tests_properties(${name} PROPERTIES ${props})
    endif()
  else()
    include(GoogleTest)
    if(ARG_SLOW)
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_SLOW}" PROPERTIES ${props})
      set(slow_props LABELS "slow;${labels}")
      if(ARG_ENVIRONMENT)
        list(APPEND slow_props ENVIRONMENT "${ARG_ENVIRONMENT}")
      endif()
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_SLOW}" PROPERTIES ${slow_props})
    else()
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
    endif()
  endif()
endfunction()

# Build settings that end up in the program's Info.json. Empty values leave the key out:
# default builds configure no usage service and no update feed.
set(QUARNO_BUNDLE_IDENTIFIER "org.quarno.tirel" CACHE STRING "Bundle identifier (review builds end in .review)")
set(QUARNO_BUNDLE_NAME "quarno Tirel" CACHE STRING "Program name")
set(QUARNO_BUILD_NUMBER "1" CACHE STRING "Build number (digits and dots)")
set(QUARNO_NORBEL_ENDPOINT "" CACHE STRING "Usage-service endpoint (https)")
set(QUARNO_NORBEL_KEY "" CACHE STRING "Usage-service key")
set(QUARNO_UPDATE_FEED_URL "" CACHE STRING "Update feed (https)")
set(QUARNO_UPDATE_PUBLIC_KEY "" CACHE STRING "Update signing key, base64 of the 32-byte Ed25519 public key")
set(QUARNO_REVIEW_LIBRARY "" CACHE STRING "Marks a review build when set")
set(QUARNO_PRIVACY_POLICY_URL "" CACHE STRING "Privacy page the settings footer links to (https)")

function(_quarno_json_member out key value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "  \"${key}\": \"${value}\"" PARENT_SCOPE)
endfunction()

# Writes Info.json beside the target's executable.
function(quarno_generate_bundle_info target)
  set(members "")
  foreach(pair IN ITEMS
      "CFBundleIdentifier=QUARNO_BUNDLE_IDENTIFIER"
      "CFBundleName=QUARNO_BUNDLE_NAME"
      "CFBundleDisplayName=QUARNO_BUNDLE_NAME"
      "CFBundleShortVersionString=PROJECT_VERSION"
      "CFBundleVersion=QUARNO_BUILD_NUMBER"
      "QuarnoNorbelEndpoint=QUARNO_NORBEL_ENDPOINT"
      "QuarnoNorbelKey=QUARNO_NORBEL_KEY"
      "QuarnoUpdateFeedURL=QUARNO_UPDATE_FEED_URL"
      "QuarnoUpdatePublicKey=QUARNO_UPDATE_PUBLIC_KEY"
      "QuarnoReviewLibrary=QUARNO_REVIEW_LIBRARY"
      "QuarnoPrivacyPolicyURL=QUARNO_PRIVACY_POLICY_URL")
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 key)
    list(GET parts 1 variable)
    if(NOT "${${variable}}" STREQUAL "")
      _quarno_json_member(member "${key}" "${${variable}}")
      list(APPEND members "${member}")
    endif()
  endforeach()
  list(JOIN members ",\n" body)
  file(GENERATE OUTPUT "$<TARGET_FILE_DIR:${target}>/Info.json" CONTENT "{\n${body}\n}\n")
endfunction()

# Puts the update relaunch helper beside the target's program, where the updater looks for it.
function(quarno_place_relaunch_helper target)
  add_dependencies(${target} quarno-relaunch)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE:quarno-relaunch>" "$<TARGET_FILE_DIR:${target}>/quarno-relaunch")
endfunction()
