# The layers of the program, lowest first, and the layer of every library.
#
# A library may use the libraries of the layers below its own. Within its own layer it may use
# only the siblings that a stowly_layer_uses line names (and, through them, theirs). Test and
# benchmark programs, and the libraries under tests/ and bench/, are of the program layer
# without a line here. A new library needs one word in the stowly_layer line of its layer.
# scripts/check-layering.py reads this file and checks every include, every declared dependency
# and every forward declaration against it; it also refuses a folder (a top-level folder with its
# sub-folders) that holds libraries of several layers. A subsystem whose libraries sit in several
# layers therefore has a folder per layer: its windows in <name>windows/ (windows/pictures/,
# windows/printing/, reportwindows/, ...), its widgets in widgets/controls/<name>/, and its windowless parts
# in folders named for what they hold (data/worksheet/, domain/merge/, domain/reports/feed/, domain/depreciation/).
#
# stowly_layering_exception lines are the one allow-list of what breaks the rules today, each
# with the reason; the check fails when an exception is no longer needed, so the list only
# shrinks.

set(STOWLY_LAYERS platform core datafile records domain document widgets windows program)

function(stowly_layer layer)
  foreach(library ${ARGN})
    set_property(GLOBAL PROPERTY STOWLY_LAYER_OF_${library} ${layer})
  endforeach()
endfunction()
function(stowly_layer_uses library)
  set_property(GLOBAL APPEND PROPERTY STOWLY_SIBLING_USES_OF_${library} ${ARGN})
endfunction()
function(stowly_layering_exception)
endfunction()

# ---- platform: the layers over the system's and the libraries' interfaces ----
stowly_layer(platform
  stowly_platform_ole stowly_platform_archive stowly_platform_files stowly_platform_ui stowly_platform_ui_wx
  stowly_platform_registry stowly_platform_secrets stowly_platform_jet stowly_platform_dao stowly_platform_ado
  stowly_platform_pagedevice stowly_platform_pagedevice_wx stowly_platform_reportlib stowly_platform_scan
  stowly_platform_webcam stowly_platform_net)
stowly_layer_uses(stowly_platform_jet stowly_platform_ole)
stowly_layer_uses(stowly_platform_dao stowly_platform_jet stowly_platform_ole stowly_platform_ui)
stowly_layer_uses(stowly_platform_ado stowly_platform_jet stowly_platform_ole)
stowly_layer_uses(stowly_platform_ui_wx stowly_platform_ui stowly_platform_ole)
stowly_layer_uses(stowly_platform_pagedevice_wx stowly_platform_pagedevice)
stowly_layer_uses(stowly_platform_reportlib stowly_platform_pagedevice stowly_platform_ole)
stowly_layer(platform stowly_platform_reportlib_designer stowly_platform_reportlib_wx)
stowly_layer_uses(stowly_platform_reportlib_wx stowly_platform_reportlib stowly_platform_pagedevice_wx
  stowly_platform_ui stowly_platform_reportlib_designer)
stowly_layer_uses(stowly_platform_reportlib_designer stowly_platform_reportlib stowly_platform_pagedevice
  stowly_platform_pagedevice_wx stowly_platform_ui)

# ---- core: settings, folders, formatters, rights ----
stowly_layer(core stowly_core_app stowly_core)
stowly_layer_uses(stowly_core_app stowly_core)

# ---- datafile: the open data file, its schema and record base; the stores beside it ----
stowly_layer(datafile stowly_data_datafile stowly_data_datafile_views stowly_data_users stowly_data_worksheet stowly_data_depreciation)
stowly_layer_uses(stowly_data_datafile stowly_data_datafile_views)

# ---- records: the record kinds and their part of the application object ----
stowly_layer(records stowly_records_items stowly_records_lookups stowly_records_pictures)
stowly_layer_uses(stowly_records_lookups stowly_records_items)
stowly_layer_uses(stowly_records_pictures stowly_records_items)

# ---- domain: what works over the records (navigation, column model, printing, backup) ----
stowly_layer(domain
  stowly_domain_navigation stowly_domain_columns stowly_domain_depreciation stowly_domain_backup stowly_domain_details
  stowly_domain_printing stowly_domain_exports stowly_domain_printing_jobs stowly_domain_printing_records stowly_domain_merge
  stowly_domain_reports_feed stowly_domain_reports_jobs stowly_domain_search)
stowly_layer_uses(stowly_domain_search stowly_domain_details stowly_domain_navigation)
stowly_layer_uses(stowly_domain_printing_records stowly_domain_printing)
stowly_layer_uses(stowly_domain_reports_jobs stowly_domain_reports_feed)

# ---- document: the assembled application object, the document and the start-up ----
stowly_layer(document stowly_document_app stowly_document_doc stowly_document_startup stowly_document_import stowly_document_tracking
  stowly_document_reports_runs)
stowly_layer_uses(stowly_document_startup stowly_document_doc stowly_document_app)
stowly_layer_uses(stowly_document_import stowly_document_app)
stowly_layer_uses(stowly_document_tracking stowly_document_doc stowly_document_app)
stowly_layer_uses(stowly_document_reports_runs stowly_document_doc stowly_document_app)
stowly_layer(document stowly_document_reports_generators)
stowly_layer_uses(stowly_document_reports_generators stowly_document_doc stowly_document_app)

# ---- widgets: the controls that the windows are made of ----
stowly_layer(widgets stowly_widgets_controls stowly_widgets_controls_model stowly_widgets_depreciation stowly_widgets_worksheet
  stowly_widgets_pictures stowly_widgets_adapters)
stowly_layer_uses(stowly_widgets_controls stowly_widgets_controls_model)

# ---- windows: lists, details, editors, item editor, picture, print and report windows, main window ----
stowly_layer(windows
  stowly_windows_dialogs stowly_windows_lists stowly_windows_lists_itemlist stowly_windows_details stowly_windows_editors stowly_windows_editors_model stowly_windows_itemeditor
  stowly_windows_itemeditor_model stowly_windows_pictures stowly_windows_pictures_capture stowly_windows_exports
  stowly_windows_printing_jobs stowly_windows_printing_lists stowly_windows_printing stowly_windows_depreciation
  stowly_windows_search stowly_windows_tracking stowly_windows_import stowly_windows_users stowly_windows_reports_runs stowly_windows_mainframe)
stowly_layer_uses(stowly_windows_lists stowly_windows_lists_itemlist stowly_windows_exports stowly_windows_printing_lists stowly_domain_search)
stowly_layer_uses(stowly_windows_printing stowly_windows_printing_jobs stowly_windows_details stowly_windows_pictures)
stowly_layer_uses(stowly_windows_editors stowly_windows_editors_model stowly_windows_pictures_capture stowly_windows_lists_itemlist)
stowly_layer_uses(stowly_windows_itemeditor stowly_windows_itemeditor_model stowly_windows_editors stowly_windows_lists)
stowly_layer_uses(stowly_windows_depreciation stowly_windows_lists)
stowly_layer_uses(stowly_windows_search stowly_domain_search stowly_windows_lists_itemlist)
stowly_layer_uses(stowly_windows_tracking stowly_windows_lists)
stowly_layer_uses(stowly_windows_mainframe stowly_windows_dialogs stowly_windows_lists stowly_windows_details stowly_windows_editors stowly_windows_itemeditor
  stowly_windows_pictures stowly_windows_pictures_capture stowly_windows_depreciation stowly_windows_import stowly_domain_search stowly_windows_search
  stowly_windows_tracking stowly_windows_users stowly_windows_printing_jobs)
# The barcode tools and their windows.
stowly_layer(document stowly_document_barcode)
stowly_layer_uses(stowly_document_barcode stowly_document_app)
stowly_layer(windows stowly_windows_barcode)
stowly_layer_uses(stowly_windows_barcode stowly_document_barcode stowly_windows_itemeditor)
stowly_layer_uses(stowly_windows_mainframe stowly_windows_barcode)
# The report runs' windows.
stowly_layer_uses(stowly_windows_reports_runs stowly_windows_lists)
stowly_layer_uses(stowly_windows_mainframe stowly_windows_reports_runs)
# The report generators' windows.
stowly_layer(windows stowly_windows_reports_generators)
stowly_layer_uses(stowly_windows_reports_generators stowly_windows_printing_lists)
stowly_layer_uses(stowly_windows_mainframe stowly_windows_reports_generators)

# ---- program: the main programs ----
stowly_layer(program stowly stowly-setup stowly_program_setup stowly_program_services stowly-make-report-projects)
stowly_layer_uses(stowly-setup stowly_program_setup)

# ---- The allow-list: what breaks the rules today, until the change named in each reason ----
stowly_layering_exception(DECLARES stowly_data_datafile CNotebookItemSet CDetailsView CPage CPrintInfo CPrintRegion
  "the record base's virtual operations name the notebook entry, the detail view and the printout")
