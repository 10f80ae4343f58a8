# The libraries of the web build as imported targets, from the install folders web/build.sh
# made (STORY_WEB_LIBS, one folder per library). Static archives are linked in dependency
# order through the targets' link interfaces.

function(story_web_find out file)
  foreach(prefix ${STORY_WEB_LIBS})
    if(EXISTS ${prefix}/${file})
      set(${out} ${prefix}/${file} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${file} is in none of the web libraries (STORY_WEB_LIBS); run web/build.sh")
endfunction()

# story_web_library(TARGET archive include-subfolder [dependencies...])
function(story_web_library target archive include)
  if(TARGET ${target})
    return()
  endif()
  story_web_find(lib lib/${archive})
  get_filename_component(prefix ${lib} DIRECTORY)
  get_filename_component(prefix ${prefix} DIRECTORY)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set(dirs ${prefix}/include)
  if(include)
    list(PREPEND dirs ${prefix}/include/${include})
  endif()
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${lib}
    INTERFACE_INCLUDE_DIRECTORIES "${dirs}" INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

story_web_library(story_web::zlib libz.a "")
story_web_library(story_web::png libpng16.a "" story_web::zlib)
story_web_library(story_web::jpeg libjpeg.a "")
story_web_library(story_web::freetype libfreetype.a freetype2 story_web::zlib)
story_web_library(story_web::harfbuzz libharfbuzz.a harfbuzz story_web::freetype)
story_web_library(story_web::ogg libogg.a "")
story_web_library(story_web::vorbis libvorbis.a "" story_web::ogg)
story_web_library(story_web::vorbisfile libvorbisfile.a "" story_web::vorbis)
# The Emscripten sysroot has headers of an older SDL under include/SDL; the SDL 2 folders
# must come first, so they are not system folders (which are searched after).
story_web_library(SDL2::SDL2 libSDL2.a SDL2)
story_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2 SDL2::SDL2 story_web::png story_web::jpeg)
story_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2 SDL2::SDL2 story_web::harfbuzz story_web::freetype)
story_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2 SDL2::SDL2 story_web::vorbisfile)
foreach(t SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
  set_target_properties(${t} PROPERTIES SYSTEM OFF)
endforeach()
story_web_library(SQLite::SQLite3 libsqlite3.a "")
story_web_library(PkgConfig::FRIBIDI libfribidi.a fribidi)

# nlohmann/json is header-only: Debian's installed headers (nlohmann-json3-dev), seen
# through a folder that holds nothing else, so no other host header can reach the build.
set(json_dir ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_dir})
if(NOT EXISTS ${json_dir}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${json_dir}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_dir})

# No threads in the page: the game has one thread, and std::thread is never started there.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
