# SDL2_ttf of the web build: defined by web_libraries.cmake before src/ asks for it.
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  message(FATAL_ERROR "SDL2_ttf is found through web/cmake/web_libraries.cmake in the web build")
endif()
set(SDL2_ttf_FOUND TRUE)
