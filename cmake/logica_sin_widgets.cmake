# The build's hold on the split of every folder into logic and windows: a logic library must not
# see Qt's widget modules. vantoresca_comprueba_logica(<target>) stops the configure when the target
# reaches Qt6::Widgets, Qt6::PrintSupport, Qt6::Charts or a windows library (*_ventanas, or marked
# VANTORESCA_VENTANAS) through its own LINK_LIBRARIES and, from there on, the
# INTERFACE_LINK_LIBRARIES of every target it reaches, so that no widget header is on its include
# path; and when one of its sources includes a widget
# module by its folder (<QtWidgets/...>), which the include path alone would let through.
# A $<LINK_ONLY:...> entry gives no headers and is not followed: qt_impresora uses it to lend the
# logic Qt's printer (QPrinter, QPrinterInfo) without the widget headers. The include folders of
# the target and of every target reached must not name a widget module's folder either.

# Qt's printer for the logic: QPrinter and QPrinterInfo (the headers of QtPrintSupport build on Qt
# Gui alone) without the widget headers that Qt6::PrintSupport brings with it; the module itself is
# linked only. Its own include folders are read as they are, not through $<TARGET_PROPERTY:...>,
# which would gather those of Qt6::Widgets as well.
function(vantoresca_qt_impresora)
  get_target_property(_carpetas Qt6::PrintSupport INTERFACE_INCLUDE_DIRECTORIES)
  add_library(qt_impresora INTERFACE)
  target_include_directories(qt_impresora SYSTEM INTERFACE ${_carpetas})
  target_link_libraries(qt_impresora INTERFACE Qt6::Gui "$<LINK_ONLY:Qt6::PrintSupport>")
endfunction()

set(_vantoresca_carpetas_widgets "/Qt(Widgets|Charts|OpenGLWidgets)(/|;|>|$)|TARGET_PROPERTY:Qt6?::(Widgets|PrintSupport|Charts)")

function(_vantoresca_widgets_alcanzados destino visto salida)
  set(_camino ${ARGN})
  if(NOT TARGET ${destino})
    return()
  endif()
  get_target_property(_alias ${destino} ALIASED_TARGET)
  if(_alias)
    set(destino ${_alias})
  endif()
  get_target_property(_es_ventanas ${destino} VANTORESCA_VENTANAS)
  if(destino MATCHES "^Qt6?::(Widgets|PrintSupport|Charts|OpenGLWidgets)$" OR destino MATCHES "_ventanas$" OR _es_ventanas)
    set(${salida} "${_camino}" PARENT_SCOPE)
    return()
  endif()
  if(destino IN_LIST ${visto})
    return()
  endif()
  get_target_property(_carpetas ${destino} INTERFACE_INCLUDE_DIRECTORIES)
  if(_carpetas AND _carpetas MATCHES "${_vantoresca_carpetas_widgets}")
    set(${salida} "${_camino};include folders ${_carpetas}" PARENT_SCOPE)
    return()
  endif()
  list(APPEND ${visto} ${destino})
  set(${visto} ${${visto}} PARENT_SCOPE)
  get_target_property(_deps ${destino} INTERFACE_LINK_LIBRARIES)
  if(NOT _deps)
    return()
  endif()
  foreach(_d IN LISTS _deps)
    if(_d MATCHES "^\\$<LINK_ONLY:" OR _d MATCHES "^\\$<")
      continue()
    endif()
    string(REGEX REPLACE "^::@\\([^)]*\\);?" "" _d "${_d}")
    _vantoresca_widgets_alcanzados(${_d} ${visto} _hallado ${_camino} ${_d})
    set(${visto} ${${visto}} PARENT_SCOPE)
    if(_hallado)
      set(${salida} "${_hallado}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

function(vantoresca_comprueba_logica objetivo)
  get_target_property(_carpetas ${objetivo} INCLUDE_DIRECTORIES)
  if(_carpetas AND _carpetas MATCHES "${_vantoresca_carpetas_widgets}")
    message(FATAL_ERROR "Logic reaches Qt's widgets: ${objetivo} include folders ${_carpetas}. "
                        "Widget code goes in a windows library (*_ventanas).")
  endif()
  get_target_property(_deps ${objetivo} LINK_LIBRARIES)
  set(_visto)
  if(_deps)
    foreach(_d IN LISTS _deps)
      if(_d MATCHES "^\\$<LINK_ONLY:" OR _d MATCHES "^\\$<")
        continue()
      endif()
      _vantoresca_widgets_alcanzados(${_d} _visto _hallado ${objetivo} ${_d})
      if(_hallado)
        string(REPLACE ";" " -> " _texto "${_hallado}")
        message(FATAL_ERROR "Logic reaches Qt's widgets: ${_texto}. "
                            "Widget code goes in a windows library (*_ventanas).")
      endif()
    endforeach()
  endif()
  get_target_property(_fuentes ${objetivo} SOURCES)
  get_target_property(_carpeta ${objetivo} SOURCE_DIR)
  foreach(_f IN LISTS _fuentes)
    if(NOT IS_ABSOLUTE "${_f}")
      set(_f "${_carpeta}/${_f}")
    endif()
    if(EXISTS "${_f}")
      file(STRINGS "${_f}" _malas REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Qt(Widgets|Charts)/")
      if(_malas)
        message(FATAL_ERROR "Logic includes a widget module: ${_f}: ${_malas}. "
                            "Widget code goes in a windows library (*_ventanas).")
      endif()
    endif()
  endforeach()
endfunction()
