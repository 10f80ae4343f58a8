# SDL2 of the web build: defined by web_libraries.cmake before src/ asks for it.
if(NOT TARGET SDL2::SDL2)
  message(FATAL_ERROR "SDL2 is found through web/cmake/web_libraries.cmake in the web build")
endif()
set(SDL2_FOUND TRUE)
