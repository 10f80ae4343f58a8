# SDL2_image of the web build: defined by web_libraries.cmake before src/ asks for it.
if(NOT TARGET SDL2_image::SDL2_image)
  message(FATAL_ERROR "SDL2_image is found through web/cmake/web_libraries.cmake in the web build")
endif()
set(SDL2_image_FOUND TRUE)
