# Probes of what the build refuses. Each probe is one small source (probes/) compiled as a target
# of its own (excluded from `all`) with the usage requirements of one library: either it must not
# compile, and the compiler's output must name what it refused (a header of a layer the
# library may not use, a misspelt operation), or it is a control that must compile. The test
# Layers.* builds them and reads the output (check_probes.cmake).
#
# story_probe(<set> <name> <library> <expected> [<reason>]): the source is probes/<name>.cpp;
#   <expected>: the text the compiler's refusal names, or "compiles" for a control;
#   <reason>: a regular expression the refusal must match as well (why it was refused: the
#   header not found, for gcc and clang alike, unless another reason is given).
set(STORY_PROBE_DIR ${CMAKE_CURRENT_BINARY_DIR}/layer-probes)
set(STORY_PROBE_LIST "")
function(story_probe set name library expected)
  set(reason "No such file or directory|file not found")
  if(ARGC GREATER 4)
    set(reason "${ARGV4}")
  endif()
  add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/probes/${name}.cpp)
  target_link_libraries(layer_probe_${name} PRIVATE ${library})
  set(STORY_PROBE_LIST "${STORY_PROBE_LIST}list(APPEND PROBES_${set} \"${name}|${expected}|${reason}\")\n"
      PARENT_SCOPE)
endfunction()

# An include against the layers (each library sees only the layers below it).
story_probe(layers story_sees_menu story_story "menu/main_menu_script.h")
story_probe(layers stage_sees_story story_stage "story/chapter_control.h")
story_probe(layers host_sees_changeroom story_host "changeroom/game_control.h")
story_probe(layers localisation_sees_stage story_localisation "stage/ref_script.h")
story_probe(layers model_sees_story story_model "story/passag_script.h")
story_probe(layers platform_sees_model story_platform "model/progress.h")
story_probe(layers frontend_sees_game story_frontend "game/main_scene_parts.h")
story_probe(layers storyc_sees_menu storyc_lib "menu/main_menu_script.h")
story_probe(layers story_sees_lower story_story compiles)

# A delayed call of one's own operation by member: a misspelt name does not compile.
story_probe(delayed misspelt_delayed_call story_menu "ShowAdd" "is not a member|no member named")
story_probe(delayed delayed_call story_menu compiles)

file(CONFIGURE OUTPUT ${STORY_PROBE_DIR}/probes.cmake CONTENT "${STORY_PROBE_LIST}")

add_test(NAME Layers.AnIncludeAgainstTheLayersDoesNotCompile
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPROBES=${STORY_PROBE_DIR}/probes.cmake -DSET=layers
          -P ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_probes.cmake)
add_test(NAME Layers.AMisspeltDelayedCallDoesNotCompile
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPROBES=${STORY_PROBE_DIR}/probes.cmake -DSET=delayed
          -P ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_probes.cmake)
# They build in the build tree: not beside each other.
set_tests_properties(Layers.AnIncludeAgainstTheLayersDoesNotCompile Layers.AMisspeltDelayedCallDoesNotCompile
  PROPERTIES RESOURCE_LOCK layer_probes TIMEOUT 600)
