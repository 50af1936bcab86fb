// GTK 3 message dialog for the box process.
#include "sdl_host/x11/gtk_box.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>

namespace zorlan {

namespace {

// GTK wraps the text to the screen's width; on a small screen a long text (the help on
// 640x480) is still too tall, and the OK button would go under the screen's edge: the text
// goes in a pane that scrolls where it must, so the whole box stays on the screen.
void FitToScreen(GtkWidget* dialog) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = display != nullptr ? gdk_display_get_monitor(display, 0) : nullptr;
  if (monitor == nullptr) return;
  GdkRectangle work{};
  gdk_monitor_get_workarea(monitor, &work);
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GList* children = gtk_container_get_children(GTK_CONTAINER(area));
  GtkWidget* label = children != nullptr ? GTK_WIDGET(children->data) : nullptr;
  g_list_free(children);
  if (label == nullptr) return;
  if (work.height < 600) {
    // A little smaller on a small screen, so that the help is seen whole without scrolling.
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_scale_new(0.85));
    gtk_label_set_attributes(GTK_LABEL(label), attributes);
    pango_attr_list_unref(attributes);
  }
  g_object_ref(label);
  gtk_container_remove(GTK_CONTAINER(area), label);
  GtkWidget* pane = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(pane), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(pane), TRUE);
  gtk_scrolled_window_set_propagate_natural_width(GTK_SCROLLED_WINDOW(pane), TRUE);
  // Room for the title bar, the button row and the dialog's margins.
  gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(pane),
                                             std::max(80, work.height - 140));
  gtk_container_add(GTK_CONTAINER(pane), label);
  g_object_unref(label);
  gtk_box_pack_start(GTK_BOX(area), pane, TRUE, TRUE, 0);
  gtk_widget_show_all(pane);
}

}  // namespace

bool ShowGtkBox(bool error, const std::string& title, const std::string& text,
                unsigned long owner_window) {
  // No accessibility bus runs in a bare session; without this GTK warns on standard error.
  setenv("NO_AT_BRIDGE", "1", 0);
  g_set_prgname("zorlan");  // the box belongs with the program in a taskbar, not apart
  if (!gtk_init_check(nullptr, nullptr)) return false;
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL,
                                             error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  // GTK 3 shows a message dialog's icon only when given one. Where the icon theme lacks it, the
  // box stays text alone rather than show a broken image.
  const char* icon = error ? "dialog-error" : "dialog-information";
  if (gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), icon)) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
    gtk_widget_show(image);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
  FitToScreen(dialog);
  // Above the program's window, as its own box: a window manager would otherwise be free to
  // leave it under the window that has the focus.
  GdkDisplay* display = gdk_display_get_default();
  if (owner_window != 0 && display != nullptr && GDK_IS_X11_DISPLAY(display)) {
    gtk_widget_realize(dialog);
    GdkWindow* owner = gdk_x11_window_foreign_new_for_display(display, owner_window);
    if (owner != nullptr) {
      gdk_window_set_transient_for(gtk_widget_get_window(dialog), owner);
      g_object_unref(owner);
    }
  }
  // Every answer is OK: the button, Return, Escape and the close button alike.
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  while (gtk_events_pending())
    gtk_main_iteration();
  return true;
}

}  // namespace zorlan
