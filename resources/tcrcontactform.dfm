object ContactForm: TCRContactForm
  Message = 'Contact Information'
  MinWidth = 0
  OnAction = 'crashRep.HandleContactForm'
  Timer = 0
  object ContinueBtn: INVButton
    Caption = 'Continue'
    Enabled = True
    Visible = True
    Spacing = 0
    NoOwnerDraw = False
  end
  object SkipBtn: INVButton
    Caption = 'Skip'
    Enabled = False
    Visible = True
    Spacing = 0
    NoOwnerDraw = False
  end
  object CancelBtn: INVButton
    Caption = 'Cancel'
    Enabled = True
    Visible = True
    Spacing = 0
    NoOwnerDraw = False
  end
  object Label1: INVLabel
    Caption = 'your name:'
    Enabled = True
    Spacing = 0
  end
  object NameEdit: INVEdit
    Lines = 1
    Optional = True
    Colored = True
    Valid = True
    Text = ''
    OutputName = 'contact name'
    OutputType = nvoHeader
    Enabled = True
    Spacing = 0
  end
  object Label2: INVLabel
    Caption = 'your email:'
    Enabled = True
    Spacing = 0
  end
  object EmailEdit: INVEdit
    Lines = 1
    Optional = False
    Colored = True
    Valid = True
    Text = ''
    OutputName = 'contact email'
    OutputType = nvoHeader
    Enabled = True
    Spacing = 0
  end
  object MemCheck: INVCheckBox
    Caption = 'remember me'
    Checked = False
    OutputName = ''
    Enabled = True
    Spacing = 0
  end
end
