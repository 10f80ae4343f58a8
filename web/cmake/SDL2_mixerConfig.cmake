# SDL2_mixer of the web build: defined by web_libraries.cmake before src/ asks for it.
if(NOT TARGET SDL2_mixer::SDL2_mixer)
  message(FATAL_ERROR "SDL2_mixer is found through web/cmake/web_libraries.cmake in the web build")
endif()
set(SDL2_mixer_FOUND TRUE)
